#pragma once
// Every preference key the game reads or writes, with the default a read uses where there is one.
// Composed keys are built by the inline functions at the end: the plot key is the floor name, "_"
// and the side name (Floor1_Left); the shop key is the shop kind's name (HotPotShop).
#include <string>
#include <string_view>

/// Names and defaults of the preference keys; one place for every Part of the game to agree on.
struct PlayerPrefsKeys {
  /// Non-zero once the intro pictures were seen.
  static constexpr const char* completedAction = "completedAction";
  /// Default of completedAction.
  static constexpr int completedActionDefault = 0;
  /// Non-zero once the entry tutorial is done.
  static constexpr const char* tutorEnterGame = "tutorEnterGame";
  /// Default of tutorEnterGame.
  static constexpr int tutorEnterGameDefault = 0;
  /// Non-zero once the recruitment tutorial is done.
  static constexpr const char* tutorEnterGame_1 = "tutorEnterGame_1";
  /// Default of tutorEnterGame_1.
  static constexpr int tutorEnterGame_1Default = 0;
  /// Music volume: 0 for off, 0.5 for on.
  static constexpr const char* music_on = "music_on";
  /// Default of music_on.
  static constexpr float music_onDefault = 0.5f;
  /// Sound effects on (1) or off (0).
  static constexpr const char* sound_on = "sound_on";
  /// Default of sound_on in the audio manager (the click feedback reads it plainly).
  static constexpr int sound_onDefault = 1;
  /// Vibration on; nothing writes it.
  static constexpr const char* vibrate_on = "vibrate_on";
  /// Default of vibrate_on.
  static constexpr int vibrate_onDefault = 1;
  /// 1 when the second room is unlocked; nothing writes it.
  static constexpr const char* room2_unlockState = "room2_unlockState";
  /// 1 when the third room is unlocked; nothing writes it.
  static constexpr const char* room3_unlockState = "room3_unlockState";
  /// Default of both room unlock states.
  static constexpr int roomUnlockStateDefault = 0;
  /// Game hour, kept across runs.
  static constexpr const char* GameTime_Hours = "GameTime_Hours";
  /// Default of GameTime_Hours.
  static constexpr int GameTime_HoursDefault = 6;
  /// Game minute, kept across runs.
  static constexpr const char* GameTime_Minutes = "GameTime_Minutes";
  /// Default of GameTime_Minutes.
  static constexpr int GameTime_MinutesDefault = 0;
  /// The player's gold.
  static constexpr const char* allMonetary = "allMonetary";
  /// Gold of a new player.
  static constexpr int allMonetaryDefault = 5000;
  /// Number of unlocked plots.
  static constexpr const char* CurAreaUnlock = "CurAreaUnlock";
  /// Default of CurAreaUnlock where the building is set up (construction end reads it plainly).
  static constexpr int CurAreaUnlockDefault = 1;
  /// Remaining construction seconds; present only while a construction runs.
  static constexpr const char* SetBulidingTimes = "SetBulidingTimes";
  /// Energy of the tap speed-up control.
  static constexpr const char* ClickSpeedUp_fillAmount = "ClickSpeedUp_fillAmount";
  /// Default of ClickSpeedUp_fillAmount.
  static constexpr float ClickSpeedUp_fillAmountDefault = 1.0f;
  /// Date ("yyyy-MM-dd") of the stored daily ad records.
  static constexpr const char* opentimes = "opentimes";
  /// Redeemed gift codes, each preceded by ",".
  static constexpr const char* usedCDKeyStr = "usedCDKeyStr";
  /// Default of usedCDKeyStr.
  static constexpr const char* usedCDKeyStrDefault = "";
  /// The encrypted typed record.
  static constexpr const char* GameData = "GameData";

  /// Declared for the camera; nothing reads or writes it.
  static constexpr const char* cameraDefaultSize = "cameraDefaultSize";
  /// Declared for the camera; nothing reads or writes it.
  static constexpr const char* cameraDefaultPosX = "cameraDefaultPosX";
  /// Declared for the camera; nothing reads or writes it.
  static constexpr const char* cameraDefaultPosY = "cameraDefaultPosY";
  /// Declared; nothing reads or writes it.
  static constexpr const char* currentCompletedLevel = "currentCompletedLevel";
  /// Declared; nothing reads or writes it.
  static constexpr const char* jigsaw = "jigsaw";

  /// Suffix of a plot's gold per served customer.
  static constexpr const char* perHoursAddGoldsSuffix = "_perHoursAddGolds";
  /// Suffix of a plot's daily cost price.
  static constexpr const char* ConstPriceNumSuffix = "_ConstPriceNum";
  /// Suffix of a plot's number of clerks.
  static constexpr const char* ClerkNpcNumSuffix = "_ClerkNpcNum";
  /// Suffix of a plot's completion degree.
  static constexpr const char* curCompletionDegreeSuffix = "_curCompletionDegree";
  /// Suffix of a plot's completion degree total.
  static constexpr const char* completionDegreeTotalSuffix = "_completionDegreeTotal";
  /// Suffix of a shop kind's running money.
  static constexpr const char* shopDefaultMoneySuffix = "_shopDefaultMoney";
  /// Suffix of a shop kind's construction-finished flag.
  static constexpr const char* isPlayAnimSuffix = "_isPlayAnim";
  /// Prefix of a built shop kind's entry.
  static constexpr const char* buildShopsPrefix = "buildShops_";
  /// Prefix of a chosen furniture picture.
  static constexpr const char* furniturePrefix = "furniture_";

  /// Default of the plot key: no shop on the plot.
  static constexpr int plotKeyDefault = 0;
  /// Default of a plot's number of clerks.
  static constexpr int ClerkNpcNumDefault = 1;
  /// Default of a shop kind's construction-finished flag.
  static constexpr int isPlayAnimDefault = 0;

  /// The plot key, for example Floor2_Right; holds the shop kind value of the plot's shop.
  static std::string PlotKey(std::string_view floorName, std::string_view sideName) {
    return Concat(floorName, "_", sideName);
  }
  /// Key of a plot's gold per served customer.
  static std::string PerHoursAddGoldsKey(std::string_view plotKey) { return Concat(plotKey, perHoursAddGoldsSuffix); }
  /// Key of a plot's daily cost price.
  static std::string ConstPriceNumKey(std::string_view plotKey) { return Concat(plotKey, ConstPriceNumSuffix); }
  /// Key of a plot's number of clerks.
  static std::string ClerkNpcNumKey(std::string_view plotKey) { return Concat(plotKey, ClerkNpcNumSuffix); }
  /// Key of a plot's completion degree.
  static std::string CurCompletionDegreeKey(std::string_view plotKey) {
    return Concat(plotKey, curCompletionDegreeSuffix);
  }
  /// Key of a plot's completion degree total.
  static std::string CompletionDegreeTotalKey(std::string_view plotKey) {
    return Concat(plotKey, completionDegreeTotalSuffix);
  }
  /// Key of the level of one furniture item of a plot's shop.
  static std::string FurnitureLevelKey(std::string_view plotKey, std::string_view furnitureId) {
    return Concat(plotKey, "_", furnitureId);
  }
  /// Key of a shop kind's running money.
  static std::string ShopDefaultMoneyKey(std::string_view shopKey) { return Concat(shopKey, shopDefaultMoneySuffix); }
  /// Key of a shop kind's construction-finished flag.
  static std::string IsPlayAnimKey(std::string_view shopKey) { return Concat(shopKey, isPlayAnimSuffix); }
  /// Key that hides a built shop kind from the recruitment list; its value is the shop key.
  static std::string BuildShopsKey(std::string_view shopKey) { return Concat(buildShopsPrefix, shopKey); }
  /// Key of the chosen picture of a furniture picture or slot; reads default to the name itself.
  static std::string FurnitureSpriteKey(std::string_view name) { return Concat(furniturePrefix, name); }

 private:
  static std::string Concat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
  }
};
