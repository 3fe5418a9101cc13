#include "cli/report_prefixes.h"

#include "cli/report_text.h"
#include "cli/standard_output.h"
#include "core/utf8.h"

static const char* PresenceWord(std::optional<EntryPresence> presence) {
  if (!presence) return "unread";
  switch (*presence) {
    case EntryPresence::kValue:
      return "game";
    case EntryPresence::kKeyOnly:
      return "key";
    case EntryPresence::kUnreadable:
      return "unreadable";
    case EntryPresence::kNoKey:
      break;
  }
  return "none";
}

int PrintPrefixes(const std::vector<PrefixLine>& prefixes, Output& out, Output& err) {
  for (const PrefixLine& prefix : prefixes) {
    out << (prefix.used ? "used" : "-") << '\t' << PresenceWord(prefix.presence) << '\t'
        << EscapedField(ValidUtf8(prefix.keeper)) << '\t' << EscapedField(ValidUtf8(prefix.folder));
    // Always five fields, so that a reader may split every line alike; the word before tells a
    // missing folder from a folder named "-".
    out << '\t' << (prefix.gameFolder ? TabField(*prefix.gameFolder) : "-") << '\n';
  }
  return Delivered(out, err, 0);
}
