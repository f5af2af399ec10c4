#pragma once
// Checks the server addresses the command line and settings.json may set.
#include <string>

/// Empty (no server) or http:// or https:// followed by a host name; otherwise false with why in error.
bool CheckHostUrl(const std::string& url, std::string& error);
