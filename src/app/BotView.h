#pragma once
// The small view of the game the autoplay bot decides from, twice a second: the parts of the dump's
// fields that the bot reads (panels, gold, the clock's hour, the fast-forward bar, the plots, the
// shops and their levels, today's statements, the shop prices, hours and lists, the videos, the visitors'
// buttons, the open tips), each as the dump shows it, read from the game directly. The view is kept
// between two looks and only what changed is written into it, so a look allocates next to nothing.
// The whole dump stays what is written to files: building it twice a second cost more than the game.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

/// Keeps the bot's view up to date.
class BotView {
 public:
  /// The view, brought up to date: every field with the dump's name and, for what it holds, the
  /// dump's shape. Fields the caller adds (the furniture table) stay.
  nlohmann::json& Look();

 private:
  void Plots(nlohmann::json& out);
  void Shops(nlohmann::json& out);
  void Statements(nlohmann::json& out);
  void Config(nlohmann::json& out);
  void Ads(nlohmann::json& out);
  nlohmann::json view = nlohmann::json::object();
  // A plot's key and tap path, made once: a plot node keeps its name and its place in the tree.
  struct PlotNames {
    const engine::Node* node = nullptr;
    std::string key, path;
  };
  std::vector<PlotNames> plotNames;
  // Per shop in order: its plot, kind and the store key of each item's level, made once per shop.
  struct ShopKeys {
    const void* shop = nullptr;
    int floor = 0, side = 0, kindValue = 0;
    std::string plot, kind;
    std::vector<std::pair<std::string, std::string>> items;  // item, level key
  };
  std::vector<ShopKeys> shopKeys;
  // The kinds, prices and hours, and the shop lists, the config view was made from.
  std::vector<std::array<int, 4>> prices;
  std::vector<std::string> smallShops, bigShops;
  bool configMade = false;
};
