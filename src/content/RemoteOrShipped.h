#pragma once
// The one way a configuration table is read: from the configuration server when one is set,
// and from the shipped copy when none is set, the download fails, or its text is refused.
#include <functional>
#include <string>

#include "content/AsyncResourceLoader.h"
#include "platform/core/Routine.h"

/// One table that the configuration server may override.
struct RemoteTable {
  /// Who reads it, for the log ("ShopsMgr").
  std::string owner;
  /// What it holds, for the log ("shop defaults").
  std::string what;
  /// Path on the configuration server.
  std::string remotePath;
  /// Shipped resource path of the copy read instead.
  std::string shippedPath;
  /// Takes a text in whole or refuses it, changing nothing; error says why.
  std::function<bool(const std::string& text, std::string& error)> parse;
  /// Completion handler of the download (it only logs).
  nimbo::Common::OnResourceDownloadedEventHandler onDownloaded;
  /// Sees a downloaded text before it is parsed (optional).
  std::function<void(const std::string& text)> onRemoteText;
};

/// Reads the table: "remote" when the server's copy was taken, otherwise "shipped" (also when the
/// shipped copy itself could not be read, which is logged as an error).
engine::Task<std::string> ReadRemoteOrShipped(RemoteTable table);
