#pragma once
// The tip panel: one of three fixed messages over the game, closed by its OK
// button; more kinds tell the player about the saves (progress cannot be saved,
// a damaged save kept aside) and that a shop cannot be bought while another is
// being built. Each message is the text table's row for its kind, the fixed
// Chinese words while the table lacks it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

/// A tip, instantiated on demand under the canvas.
class PuzzleNetworkErrorPanel : public engine::Component {
 public:
  /// The first tip ever created (kept even after it is destroyed).
  static PuzzleNetworkErrorPanel* instance() { return first.Get(); }
  /// Shows the tip with the message of kind typeInt (other kinds keep the template's text).
  void InitPanel(int typeInt);
  /// Closes this tip.
  void OnClickOKBtn();
  /// Forgets the first tip, as a new process would (tests).
  static void ResetInstanceForTests() {
    first = {};
    firstTaken = false;
  }
  /// The kind that says this session's progress cannot be saved.
  static constexpr int kSaveUnavailable = 3;
  /// Its text-table id.
  static constexpr const char* kSaveUnavailableId = "TipSaveUnavailable";
  /// The kind that says a damaged save was kept aside and a new game started.
  static constexpr int kSaveDamaged = 4;
  /// The kind that says the latest progress was damaged, kept aside, and play goes on from the last sound save.
  static constexpr int kSaveJournalDamaged = 5;
  /// The kind that refuses a purchase while another shop is being built.
  static constexpr int kConstructionRunning = 6;
  /// Its text-table id.
  static constexpr const char* kConstructionRunningId = "TipConstructionRunning";
  /// The fixed message of a tip kind, or nullptr for a kind without one.
  static const char* MessageFor(int typeInt);
  /// The text-table id of a tip kind's message, or nullptr for a kind without one.
  static const char* TextIdFor(int typeInt);

  engine::Handle<engine::Button> Back_button;
  engine::Handle<engine::Text> Err_Text;
  engine::Handle<engine::Node> NetUITrans;
  engine::Handle<engine::Node> BG;

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Awake() override;

 private:
  static inline engine::Handle<PuzzleNetworkErrorPanel> first;
  static inline bool firstTaken = false;
};
