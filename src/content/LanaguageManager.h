#pragma once
// The text table. On its first frame the manager picks the table by the
// device's language (Chinese for simplified and traditional Chinese, English
// for everything else), reads it from the shipped resources and answers
// lookups by id. The remote configuration server carries text tables too;
// their address is worked out and, when a host is set, probed on the download
// loop (the frames go on meanwhile), but only the shipped tables are read.
#include <string>
#include <vector>

#include "content/LocalizedItemData.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

/// Reads the text table and looks texts up by id.
class LanaguageManager : public engine::Component {
 public:
  /// The shipped Chinese table.
  static constexpr const char* chinesePath = "Config/Lanaguage/Chinese";
  /// The shipped English table.
  static constexpr const char* englishPath = "Config/Lanaguage/English";
  /// Folder of the text tables on the configuration server.
  static constexpr const char* remoteFolder = "/resource/Velmora/Resources/Config/Lanaguage/";
  /// Table name used on the server when the language's own cannot be reached.
  static constexpr const char* remoteFallback = "ChineseSimplified.json";

  /// The registered instance (taken on creation only if empty), or nullptr.
  static LanaguageManager* Instance() { return instance.Get(); }

  /// Text given for an id no row has.
  std::string missingTextString;
  /// True once the table has been read.
  bool isReady = false;
  /// Number of rows in the table file; 0 until it is read.
  int _listCount = 0;
  /// The rows, in file order.
  std::vector<LocalizedItemData> localizedText;
  /// The device's language name ("ChineseSimplified", "English", ...).
  std::string systemLanguage;

  /// Whether the table has been read.
  bool GetIsReady() const { return isReady; }
  /// The content of the last row with this id (exact match); missingTextString when none has it.
  const std::string& GetLocalizedValue(const std::string& key) const;
  /// The table read ("Config/Lanaguage/Chinese" or ".../English"); "" until one has been read.
  const std::string& TablePath() const { return tablePath; }
  /// The remote text-table address worked out on the first frame (the fallback's once the probe
  /// found it unreachable); "" without a configuration host.
  const std::string& RemoteTableUrl() const { return remoteTableUrl; }
  /// Whether the probe of the remote address is still waiting for its answer.
  bool Probing() const { return probing; }

  /// The shipped table for a language name.
  static std::string TableFor(const std::string& language);
  /// Checks both shipped tables and that they hold the same ids: "" or one message naming the file and row.
  static std::string CheckShippedTables();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void WorkOutRemoteTable();
  engine::Task<> ProbeRemoteTable();
  void ReadTable(const std::string& path);

  static inline engine::Handle<LanaguageManager> instance;
  std::string tablePath;
  std::string remoteTableUrl;
  bool probing = false;
};
