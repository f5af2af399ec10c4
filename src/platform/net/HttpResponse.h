#pragma once
// What a finished HTTP transfer produced: status, body, headers and the kind
// of failure, if any.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// How a transfer failed: not at all, on the way (DNS, refused, timed out,
/// refused URL or redirect, cancelled), with an error status from the server,
/// or with a body larger than the request's cap.
enum class HttpError { None, Connection, Protocol, TooLarge };

/// The result of one GET.
struct HttpResponse {
  /// Final HTTP status after redirects; 0 when no response arrived.
  int status = 0;
  /// Body of the final response (kept for error statuses too).
  std::string body;
  /// Headers of the final response, in arrival order, names as sent.
  std::vector<std::pair<std::string, std::string>> headers;
  /// Kind of failure; None when the transfer succeeded.
  HttpError error = HttpError::None;
  /// Status line ("HTTP/1.1 404 Not Found") or libcurl's text; empty on success.
  std::string errorText;

  /// Value of the first header of that name, compared without case; "" when absent.
  std::string Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
      if (key.size() != name.size()) continue;
      bool same = true;
      for (size_t i = 0; i < key.size() && same; ++i) same = Lower(key[i]) == Lower(name[i]);
      if (same) return value;
    }
    return {};
  }

  /// Whether the transfer succeeded.
  bool Ok() const { return error == HttpError::None; }

 private:
  static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

}  // namespace engine
