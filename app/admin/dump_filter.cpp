/*
 * Sorts dump text by the lexer's callbacks into what is written on and what is left out. The
 * statement callback decides and notes a drop in dropped_; the next callback for text between
 * statements acts on that note and resets it.
 */
#include "admin/dump_filter.h"

namespace crk::admin {

std::string copyTable(std::string_view statement) {
    // "COPY public.t (a, b) FROM stdin;" loses its first five characters and is cut at " (", which
    // leaves "public.t".
    statement.remove_prefix(5);
    return std::string(statement.substr(0, statement.find(" (")));
}

DumpFilter::DumpFilter(std::function<void(std::string_view)> write,
                       std::function<void(const std::string&)> tableBegins)
    : write_(std::move(write)), tableBegins_(std::move(tableBegins)),
      lexer_({[this](std::string_view text) {
                  if (dropped_ && text.starts_with("\n")) {
                      text.remove_prefix(1);
                  }
                  dropped_ = false;
                  if (!text.empty()) {
                      write_(text);
                  }
              },
              [this](std::string_view text) {
                  dropped_ = text.starts_with("CREATE USER MAPPING ");
                  if (dropped_) {
                      return;
                  }
                  if (text.starts_with("COPY ") && text.ends_with(" FROM stdin;")) {
                      tableBegins_(copyTable(text));
                  }
                  write_(text);
              },
              [this](std::string_view text) { write_(text); },
              [this](std::string_view text) { write_(text); }}) {}

} // namespace crk::admin
