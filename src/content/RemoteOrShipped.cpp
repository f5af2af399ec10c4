#include "content/RemoteOrShipped.h"

#include "content/DownloadEndpoints.h"
#include "content/DownloadHandle.h"
#include "content/ShopTables.h"
#include "platform/log/Log.h"

engine::Task<std::string> ReadRemoteOrShipped(RemoteTable table) {
  const std::string shippedName = ShopTables::FileName(table.shippedPath);
  // With no configuration host there is nothing to ask: the game plays from its shipped copy.
  const std::string url = DownloadEndpoints::ConfigUrl(table.remotePath);
  if (url.empty()) {
    engine::Log::Info(table.owner + ": no configuration host; reading the shipped " + table.what);
  } else {
    auto download = DownloadHandle::Instance()->StartAsyncResources(url, downloadType::handle, table.onDownloaded);
    DownloadResult result = co_await download;
    const std::string* text = result.Ok() ? result.Text() : nullptr;
    if (text && !text->empty()) {
      if (table.onRemoteText) table.onRemoteText(*text);
      std::string error;
      if (table.parse(*text, error)) co_return std::string("remote");
      engine::Log::Error(table.owner + ": the remote " + table.what + " were rejected (" + error + "); reading " +
                         shippedName);
    }
  }
  std::string text, error;
  if (!ShopTables::LoadShipped(table.shippedPath, text, error))
    engine::Log::Error(table.owner + ": " + error);
  else if (!table.parse(text, error))
    // A row-level fault already starts with its row ("[3]: ..."), which follows the file name directly.
    engine::Log::Error(table.owner + ": " + shippedName + (error.starts_with('[') ? " " : ": ") + error);
  co_return std::string("shipped");
}
