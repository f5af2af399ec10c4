/*
 * Fills the gift-code list once at start and answers lookups from it. Start launches a routine
 * that hands ParsingContent to the shared remote-or-shipped reader, which feeds it the text, and
 * the routine then records which source was used.
 */
#include "content/CDKeyMgr.h"

#include "content/RemoteOrShipped.h"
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
  RemoteTable table{"CDKeyMgr",
                    "gift codes",
                    remoteCDKeyPath,
                    shippedCDKeyPath,
                    [this](const std::string& text, std::string& error) { return ParsingContent(text, error); },
                    &CDKeyMgr::OnDownloadCompleted,
                    [](const std::string& text) { engine::Log::Info("testConfig load finished:   " + text); }};
  auto read = ReadRemoteOrShipped(std::move(table));
  // Assigned after the wait ends, so cdkeySource is still "" while the list is being fetched.
  cdkeySource = co_await read;
}

bool CDKeyMgr::ParsingContent(const std::string& text, std::string& error) {
  GenericJsonTable table = GenericJsonReader::Read(text);
  if (!table.Ok()) {
    error = table.error;
    return false;
  }
  // Rows are appended without clearing the list, so a second successful call adds to the first.
  // The table was checked as a whole above, so a rejected text leaves no rows behind to mix with
  // the fallback copy.
  for (const auto& row : table.rows) cdkeyItemList.push_back(CDKeyItemData::FromRow(row));
  return true;
}

CDKeyStateEnum CDKeyMgr::GetLocalizedValue(const std::string& key) const {
  // The first match decides: if "ABC" is listed with state 0 and again with state 1, the result is
  // BeOverdue.
  for (const auto& item : cdkeyItemList)
    if (item.cdkeyName == key) return item.cdkeyState ? CDKeyStateEnum::InUse : CDKeyStateEnum::BeOverdue;
  return CDKeyStateEnum::None;
}

std::string CDKeyMgr::CheckShippedTables() {
  std::string error;
  if (!ShopTables::ReadGenericSheet(shippedCDKeyPath, error)) return error;
  return {};
}
