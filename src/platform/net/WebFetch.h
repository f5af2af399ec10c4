#pragma once
// The browser's fetch() as the web build's HttpRequest and HttpClient drive it (web/library_malltower.js).
// Every call returns at once; a transfer runs in the browser and is polled by id.
#include <cstddef>
#include <cstdint>

extern "C" {
/// Starts a GET; the id to poll. Timeouts of 0 and a cap of 0 mean no limit.
int mt_fetch_start(const char* url, int connectMs, int totalMs, double capBytes);
/// 1 once the transfer has ended, successfully or not.
int mt_fetch_done(int id);
/// Body bytes received so far, and the announced length (-1 when unknown).
double mt_fetch_received(int id);
double mt_fetch_length(int id);
/// The final status (0 when no response came) and the failure: 0 none, 1 connection, 3 too large.
int mt_fetch_status(int id);
int mt_fetch_error(int id);
/// 0: the error text, 1: the status text, 2: the headers as "name\nvalue\n" pairs; the caller frees it.
char* mt_fetch_text(int id, int which);
/// The body's size, and a copy of it into size bytes at out.
double mt_fetch_body_size(int id);
void mt_fetch_body_copy(int id, void* out);
/// Stops the transfer if it still runs and forgets it.
void mt_fetch_close(int id);
}
