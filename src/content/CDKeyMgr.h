#pragma once
// The gift-code list. On its first frame the manager downloads the list from
// the configuration server and reads it, or reads the shipped copy when no host
// is set or the download fails, is empty or is rejected (a text that is not an array of
// objects is rejected whole with one error line). Until then every code is None.
#include <string>
#include <vector>

#include "content/AsyncResourceLoader.h"
#include "content/CDKeyItemData.h"
#include "content/CDKeyStateEnum.h"
#include "game/YaSingleMono.h"
#include "platform/core/Routine.h"

/// The list of gift codes and their states (last created instance wins).
class CDKeyMgr : public YaSingleMono<CDKeyMgr> {
 public:
  /// Path of the list on the configuration server.
  static constexpr const char* remoteCDKeyPath = "/resource/Velmora/Resources/Config/CDKeyConfig.json";
  /// The shipped copy of the list.
  static constexpr const char* shippedCDKeyPath = "Config/CDKeyConfig";

  /// The listed codes in list order.
  std::vector<CDKeyItemData> cdkeyItemList;
  /// Where the list came from: "remote", "shipped", or "" until the download has ended.
  std::string cdkeySource;

  /// The state of the first listed code equal to key (exact, case-sensitive); None when unlisted.
  CDKeyStateEnum GetLocalizedValue(const std::string& key) const;
  /// Appends one code per row of a list text; false, changing nothing, when the text is not an array of objects.
  bool ParsingContent(const std::string& text, std::string& error);
  /// Completion handler of the list download; it only logs.
  static void OnDownloadCompleted(const nimbo::Common::ResourceContent& sender,
                                  const nimbo::Common::ResourceLoadCompletedEventArgs& args);
  /// Reads the shipped list: "" when sound, otherwise one message naming the file and the row.
  static std::string CheckShippedTables();

 protected:
  void Start() override;

 private:
  engine::Task<> InitCDKey();
};
