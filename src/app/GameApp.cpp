/*
 * Runs one game from command line to exit code: Run either checks the shipped content or boots,
 * steps frames until the quit flag is set, and shuts down. Boot fills shared state in a fixed
 * order (folder lock, log, settings, preference store, component types) because the scene, loaded
 * last, is built on all of it. Scripts and the autoplay bot drive the game through the ScriptHost
 * callbacks made here, from inside Frame. Failures travel as text: Boot's error together with
 * bootFailure, then scriptError and outputError, which Run prints and turns into the exit code.
 */
#include "app/GameApp.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ads/DesktopAdsSdk.h"
#include "ads/SponsorBreak.h"
#include "app/AppWindow.h"
#include "app/GameComponents.h"
#include "app/GameDumpFields.h"
#include "app/RandomSeeds.h"
#include "app/ResourceRoot.h"
#include "app/Settings.h"
#include "app/StateDump.h"
#include "content/AudioMgr.h"
#include "content/CDKeyMgr.h"
#include "content/DownloadEndpoints.h"
#include "content/LanaguageManager.h"
#include "content/ShopsMgr.h"
#include "game/DevKeys.h"
#include "mall/SplashPanel.h"
#include "people/BaseStaticAnim.h"
#include "people/BusList.h"
#include "people/SAUtil.h"
#include "persistence/CFunc.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Screen.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/InputField.h"
#include "shell/UIPanelTable.h"
#include "ui/mainmenu/MainMenuPanel.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr const char* kScene = "Scenes/Main";
}  // namespace

GameApp::GameApp(CommandLine o) : options(std::move(o)) {}
// Defined here because AppWindow is only forward-declared in the header, and unique_ptr needs the
// complete type to delete it.
GameApp::~GameApp() = default;

// Stops at the first fault and leaves its text in error. PrepareContent must have run first, since
// it sets the resource root that the loads here read from. The list covers the panel table's
// templates plus three added by hand below; another template loaded outside the table has to be
// added there to be checked.
bool GameApp::CheckContent(std::string& error) {
  auto table = UIPanelTable::LoadShipped(error);
  if (!table) return false;
  std::vector<std::string> templates;
  for (auto& [type, path] : *table) templates.push_back(path);
  templates.push_back("Prefabs/AddMoney");
  templates.push_back("Prefabs/PuzzleNetworkErrorPanel");
  templates.push_back(SponsorBreak::kTemplate);
  for (const auto& path : templates) {
    auto t = engine::Template::Load(path, &error);
    if (!t) return false;
    // DryRun reports by text, so an empty string means the template passed.
    error = t->DryRun();
    if (!error.empty()) return false;
  }
  // The shipped tables must be sound: a broken one stops start-up with its file and row.
  for (auto check : {&ShopsMgr::CheckShippedTables, &CDKeyMgr::CheckShippedTables, &AudioMgr::CheckShippedSheet,
                     &LanaguageManager::CheckShippedTables}) {
    error = check();
    if (!error.empty()) return false;
  }
  std::string sceneText;
  if (!engine::Resources::LoadText(kScene, sceneText)) {
    error = engine::Resources::FileFor(kScene) + ": scene not found";
    return false;
  }
  // The scene is only parsed, with no DryRun as the templates get.
  return engine::Template::FromText(sceneText, engine::Resources::FileFor(kScene), &error) != nullptr;
}

// The root comes first, as resources are looked up beneath it, and CFunc is given the same folder.
// The component types have to be known before a template or scene that names them is built.
void GameApp::PrepareContent() {
  std::string resources = FindResourceRoot(options.argv0);
  engine::Resources::SetRoot(resources);
  CFunc::SetAssetsPath(resources);
  RegisterAllComponents();
  RegisterGameDumpFields();
}

bool GameApp::CheckShippedContent(std::string& error) {
  PrepareContent();
  return CheckContent(error);
}

// On false, whatever was opened so far stays open: the caller closes the store and releases the
// lock, as Run does. bootFailure keeps its default kBadContent unless a branch sets another code,
// so a scene that does not load exits with 3.
bool GameApp::Boot(std::string& error) {
  engine::Paths::SetAppName("malltower");
  if (!options.dataDir.empty()) engine::Paths::SetDataDir(options.dataDir);
  std::string data = engine::Paths::PersistentDataPath();
  // Before anything in the folder is touched: two games on one folder would
  // each overwrite the other's saves, key by key.
  std::string lockDetail;
  // Busy ends the start here. Unavailable lets the game go on, and its warning is logged further
  // down, once the log file is set.
  engine::FolderLock::Result lock = folderLock.Acquire(data, lockDetail);
  if (lock == engine::FolderLock::Result::Busy) {
    error = "the data folder " + data + " is in use by another running malltower (" + lockDetail +
            "); close that game first, or start this one with its own --data-dir";
    bootFailure = kDataFolderBusy;
    return false;
  }
  // Set only once the lock question is settled, so a refused second game never writes into the
  // running game's log.
  engine::Log::SetFile(engine::Files::Join(data, "malltower.log"));
  engine::Log::Info("malltower starting; data folder " + data);
  // Refused before the game plays rather than found out at quit.
  for (auto [flag, path] : {std::pair{"--dump", &options.dump}, std::pair{"--screenshot", &options.screenshot}}) {
    std::string what;
    // An option that was not given is an empty path and is skipped.
    if (!path->empty() && !engine::Files::Replaceable(*path, what)) {
      error = std::string(flag) + ": will not write " + *path + ": " + what;
      bootFailure = kBadArguments;
      return false;
    }
  }
  if (lock == engine::FolderLock::Result::Unavailable)
    engine::Log::Error("malltower: cannot lock the data folder (" + lockDetail + "); another game could use it too");

  // The file is read first and the command line laid over it. The setters below must come after
  // both, because they hand on the values as they stand at that moment.
  Settings::Load(engine::Files::Join(data, "settings.json"));
  Settings& s = Settings::Current();
  if (options.configHost) s.configHost = *options.configHost;
  if (options.bundleHost) s.bundleHost = *options.bundleHost;
  if (options.clockUrl) s.clockUrl = *options.clockUrl;
  engine::HttpOptions::Defaults().connectTimeoutMs = s.connectTimeoutMs;
  engine::HttpOptions::Defaults().totalTimeoutMs = s.totalTimeoutMs;
  DownloadEndpoints::SetConfigHost(s.configHost);
  SplashPanel::SetBundleHost(s.bundleHost);
  SAUtil::SetNetClockUrl(s.clockUrl);
  MainMenuPanel::SetPolicyHost(s.policyHost);
  MainMenuPanel::SetDeveloperCdKey(s.developerCdKey);
  if (options.ads) s.ads = *options.ads;
  // The flag can only turn the keys on; leaving it out keeps what the settings file says.
  if (options.devKeys) s.devKeys = true;
  DevKeys::SetEnabled(s.devKeys);
  // The desktop has no ad SDK: the stand-in answers under the SDK's class name (none: nothing does).
  DesktopAdsSdk::Install(ParseAdsMode(s.ads).value_or(AdsMode::simulated),
                         engine::Files::Join(data, "analytics.jsonl"));

  if (!options.lang.empty()) engine::Device::SetLanguageOverride(options.lang);
  engine::Device::SetScreenSize(options.windowWidth, options.windowHeight);
  engine::Screen::SetSize(options.windowWidth, options.windowHeight);
  // A given seed starts the random sources the same way in each run; otherwise the clock, cut to
  // an unsigned whole number, supplies it.
  SeedRandomSources(options.seed ? *options.seed : static_cast<unsigned>(engine::Device::Now()));

  engine::PrefStore::Shared().Open(engine::Files::Join(data, "prefs.db"));
  engine::AudioDevice::UseNull(options.headless);
  // Headless runs and tests never launch a browser: they record the addresses instead.
  engine::UrlOpener::UseRecording(options.headless);
  // The manager is looked up at each sound, not now: no scene is loaded yet, and a sound asked for
  // while there is no manager is dropped.
  BaseStaticAnim::SetSoundPlayer([](const std::string& name) {
    if (auto* audio = AudioMgr::Instance()) audio->PlaySoundByName(name);
  });
  PrepareContent();

  if (!options.script.empty()) {
    std::string text;
    if (!engine::Files::ReadText(options.script, text)) {
      error = "--script: cannot read " + options.script;
      bootFailure = kScriptFailed;
      return false;
    }
    // Parsed before a window opens or the scene loads, so a script with a bad line ends the start
    // early.
    auto parsed = Script::Parse(text, error);
    if (!parsed) {
      error = options.script + ": " + error;
      bootFailure = kScriptFailed;
      return false;
    }
    script = std::make_unique<ScriptPlayer>(std::move(*parsed), MakeScriptHost());
  }

  if (options.autoplay) {
    bot = std::make_unique<AutoPlayer>(MakeScriptHost(), engine::Files::Join(data, "autoplay.jsonl"), options.days);
    bot->SetFastForward(!options.noFastForward);
  }

  if (!options.headless) {
    window = std::make_unique<AppWindow>();
    if (!window->Open(options.windowWidth, options.windowHeight)) {
      error = "cannot open a window: " + window->Error();
      return false;
    }
  }
  if (!engine::Template::LoadScene(kScene, &error)) return false;
  // Set only after the scene is in, so Shutdown sends the quit hooks only to a world that was
  // fully started.
  booted = true;
  return true;
}

// A quit request does not cut the frame short: the remaining steps still run, and Run's loop stops
// afterwards. Input and finished network replies are handled before the world steps, so this
// frame's update can already see their effects.
void GameApp::Frame(float dt) {
  engine::Input::BeginFrame();
  if (window && !window->PumpEvents()) quit = true;
  // Taps act at once; injected pointer and key input is taken up by the next frame, like window events.
  if (script && !script->Advance()) {
    scriptError = script->Error();
    quit = true;
  }
  if (bot) bot->Advance();
  engine::EventSystem::Process();
  engine::HttpClient::Shared().Poll();
  engine::World::Get().Step(dt);
  if (window) window->Present();
  // The small tolerance stops a sum of frame times that lands a hair under the limit from costing
  // one more frame. When a time limit is given, it alone decides: a script that finishes early
  // does not end the run.
  if (options.seconds && engine::Time::time() + 1e-9 >= *options.seconds) quit = true;
  if (script && script->Finished() && !options.seconds) quit = true;
}

// The target is tested before anything is drawn. Each later step runs only if the one before
// succeeded, so reason always belongs to the step that failed.
bool GameApp::Screenshot(const std::string& path, std::string* why) {
  std::string png, reason;
  bool ok = engine::Files::Replaceable(path, reason);
  if (ok) {
    ok = window ? window->EncodeScreenshot(png)
                : AppWindow::EncodeHeadlessScreenshot(png, options.windowWidth, options.windowHeight);
    if (!ok) reason = "the frame could not be drawn as PNG";
  }
  ok = ok && engine::Files::WriteText(path, png, &reason);
  if (ok)
    engine::Log::Info("screenshot written to " + path);
  else
    engine::Log::Error("could not write the screenshot " + path + ": " + reason);
  if (!ok && why) *why = reason;
  return ok;
}

// The order matters. Quit hooks run while the nodes still exist, and the store is saved after them
// so that what they change is kept. Screenshot and dump read the live window and world, so they
// precede the teardown. The lock goes last, when this game has finished with the folder.
void GameApp::Shutdown() {
  if (booted) engine::World::Get().SendQuit();
  engine::PrefStore::Shared().Save();
  std::string why;
  if (!options.screenshot.empty() && !Screenshot(options.screenshot, &why))
    outputError = "--screenshot: cannot write " + options.screenshot + ": " + why;
  if (!options.dump.empty() && !StateDump::Write(options.dump, &why))
    outputError += (outputError.empty() ? "" : "; ") + ("--dump: cannot write " + options.dump + ": " + why);
  engine::HttpClient::Shared().CancelAll();
  engine::World::Get().Reset();
  engine::AudioDevice::Shutdown();
  window.reset();
  engine::PrefStore::Shared().Close();
  folderLock.Release();
}

// Only a successful Boot leads to Shutdown; a failed one is cleaned up in its own branch. When
// both a script and an output file fail, both messages are printed but the exit code is
// kScriptFailed.
int GameApp::Run() {
  std::string error;
  if (options.checkContent) {
    if (CheckShippedContent(error)) return kOk;
    std::fprintf(stderr, "malltower: %s\n", error.c_str());
    return kBadContent;
  }
  if (!Boot(error)) {
    std::fprintf(stderr, "malltower: %s\n", error.c_str());
    // A game refused for a busy folder has opened nothing, and the log and the store belong to the other game.
    if (bootFailure != kDataFolderBusy) {
      engine::Log::Error(error);
      engine::PrefStore::Shared().Close();
    }
    folderLock.Release();
    return bootFailure;
  }
  while (!quit) {
    // Without a window each frame counts as exactly 1/60 s however long it took, so 600 frames are
    // about ten game seconds on a fast or a slow machine.
    float dt = window ? window->FrameSeconds() : kHeadlessFrame;
    Frame(dt);
  }
  Shutdown();
  if (!outputError.empty()) std::fprintf(stderr, "malltower: %s\n", outputError.c_str());
  if (!scriptError.empty()) {
    std::fprintf(stderr, "malltower: script %s: %s\n", options.script.c_str(), scriptError.c_str());
    return kScriptFailed;
  }
  return outputError.empty() ? kOk : kOutputFailed;
}

// Callbacks find their node by path at each call and keep no pointer, so nodes may come and go
// between script steps. Some capture this, so the host must not outlive the GameApp; the script
// player and the bot, both its members, keep to that.
ScriptHost GameApp::MakeScriptHost() {
  ScriptHost h;
  // A script touches what a player's finger could: the node must take input and lie on top at its point.
  auto find = [](const std::string& path, std::string& error) -> engine::Node* {
    engine::Node* n = engine::World::Get().FindPath(path);
    std::string why;
    if (!n) {
      error = "no node at path '" + path + "'";
    } else if (!engine::EventSystem::Interactable(n)) {
      error = "node '" + path + "' is not interactable";
      n = nullptr;
    } else if (!engine::EventSystem::ReachableByTouch(n, &why)) {
      error = "node '" + path + "' cannot be touched: " + why;
      n = nullptr;
    }
    return n;
  };
  // find is captured by copy because the local lambda is gone once this function returns.
  h.tap = [find](const std::string& path, std::string& error) {
    engine::Node* n = find(path, error);
    return n && engine::EventSystem::Tap(n);
  };
  h.press = [find](const std::string& path, std::string& error) {
    engine::Node* n = find(path, error);
    return n && engine::EventSystem::Press(n);
  };
  h.release = [find](const std::string& path, std::string& error) {
    engine::Node* n = find(path, error);
    return n && engine::EventSystem::Release(n);
  };
  // The end of a hold lifts the finger even when the node stopped taking input meanwhile (a panel
  // opened over it); a node destroyed while held has nothing left to let go of.
  h.letGo = [](const std::string& path) {
    if (engine::Node* n = engine::World::Get().FindPath(path))
      engine::EventSystem::Release(n);
    else
      engine::Log::Info("script: the held node '" + path + "' is gone; nothing to let go of");
  };
  h.type = [](const std::string& path, const std::string& text, std::string& error) {
    engine::Node* n = engine::World::Get().FindPath(path);
    if (!n) {
      error = "no node at path '" + path + "'";
      return false;
    }
    auto* field = n->GetComponent<engine::InputField>();
    if (!field || !engine::EventSystem::Interactable(n)) {
      error = "node '" + path + "' takes no typing";
      return false;
    }
    // The field is focused by a finger's tap: it must be where a finger can reach it.
    std::string why;
    if (!engine::EventSystem::ReachableByTouch(n, &why)) {
      error = "node '" + path + "' cannot be touched: " + why;
      return false;
    }
    // Typing as a player would: focus the field, type, then finish with Enter.
    field->ActivateInputField();
    field->OnTextInput(text);
    field->OnKeyPress("return");
    return true;
  };
  h.key = [](const std::string& key) { engine::Input::InjectKey(key); };
  // dx and dy count from the screen centre, not from the previous move. On an 800 by 600 screen
  // the press lands at (400, 300), and a move of (50, -20) goes to (450, 280). Phase 0 ignores
  // both values, and any phase other than 0 or 1 lifts the finger.
  h.drag = [](float dx, float dy, int phase) {
    engine::Vec2 centre{engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
    if (phase == 0)
      engine::Input::InjectPointerDown(centre);
    else if (phase == 1)
      engine::Input::InjectPointerMove({centre.x + dx, centre.y + dy});
    else
      engine::Input::InjectPointerUp({centre.x + dx, centre.y + dy});
  };
  h.pinch = [](float d) { engine::Input::InjectPinch(d); };
  h.screenshot = [this](const std::string& file, std::string& why) { return Screenshot(file, &why); };
  h.dump = [](const std::string& file, std::string& why) { return StateDump::Write(file, &why); };
  h.quit = [this] { quit = true; };
  h.video = [](bool complete) {
    DesktopAdsSdk* sdk = DesktopAdsSdk::Current();
    return sdk && sdk->FinishShowing(complete);
  };
  h.bus = [](std::string& error) {
    BusList* street = BusList::Instance();
    if (!street) {
      error = "there is no street to summon a tour bus on";
      return false;
    }
    street->GenerateBus();
    return true;
  };
  h.now = [] { return engine::Time::time(); };
  return h;
}
