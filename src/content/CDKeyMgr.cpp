#include "content/CDKeyMgr.h"

#include "content/DownloadEndpoints.h"
#include "content/DownloadHandle.h"
#include "content/ShopTables.h"
#include "platform/log/Log.h"

void CDKeyMgr::Start() {
  StartRoutine(InitCDKey());
}

void CDKeyMgr::OnDownloadCompleted(const nimbo::Common::ResourceContent&,
                                   const nimbo::Common::ResourceLoadCompletedEventArgs& args) {
  engine::Log::Info("CDKeyMgr :  Download completed." + args.ResourceName);
}

engine::Task<> CDKeyMgr::InitCDKey() {
  // With no configuration host there is nothing to ask: the game plays from its shipped copy.
  const std::string url = DownloadEndpoints::ConfigUrl(remoteCDKeyPath);
  if (url.empty()) {
    engine::Log::Info("CDKeyMgr: no configuration host; reading the shipped gift codes");
    ReadShipped();
    co_return;
  }
  DownloadResult result = co_await DownloadHandle::Instance()->StartAsyncResources(url, downloadType::handle,
                                                                                   &CDKeyMgr::OnDownloadCompleted);
  const std::string* text = result.Ok() ? result.Text() : nullptr;
  if (text && !text->empty()) {
    engine::Log::Info("testConfig load finished:   " + *text);
    std::string error;
    if (ParsingContent(*text, error)) {
      cdkeySource = "remote";
      co_return;
    }
    engine::Log::Error("CDKeyMgr: the remote gift-code list was rejected (" + error + "); reading " +
                       ShopTables::FileName(shippedCDKeyPath));
  }
  ReadShipped();
}

void CDKeyMgr::ReadShipped() {
  cdkeySource = "shipped";
  std::string text, error;
  if (!ShopTables::LoadShipped(shippedCDKeyPath, text, error))
    engine::Log::Error("CDKeyMgr: " + error);
  else if (!ParsingContent(text, error))
    engine::Log::Error("CDKeyMgr: " + ShopTables::FileName(shippedCDKeyPath) + ": " + error);
}

bool CDKeyMgr::ParsingContent(const std::string& text, std::string& error) {
  GenericJsonTable table = GenericJsonReader::Read(text);
  if (!table.Ok()) {
    error = table.error;
    return false;
  }
  for (const auto& row : table.rows) cdkeyItemList.push_back(CDKeyItemData::FromRow(row));
  return true;
}

CDKeyStateEnum CDKeyMgr::GetLocalizedValue(const std::string& key) const {
  for (const auto& item : cdkeyItemList)
    if (item.cdkeyName == key) return item.cdkeyState ? CDKeyStateEnum::InUse : CDKeyStateEnum::BeOverdue;
  return CDKeyStateEnum::None;
}

std::string CDKeyMgr::CheckShippedTables() {
  std::string error;
  if (!ShopTables::ReadGenericSheet(shippedCDKeyPath, error)) return error;
  return {};
}
