// Steam's KeyValues text: libraryfolders.vdf lists the Steam libraries, each with its own
// steamapps/compatdata.
#include "platform/linux/launcher_files.h"

#include <algorithm>

#include "platform/linux/launcher_syntax.h"

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// A KeyValues node: a key with either a text or a block of nodes.
struct KeyValue {
  std::string key;
  std::string text;
  std::vector<KeyValue> block;
  bool isBlock = false;
};

class VdfReader {
 public:
  explicit VdfReader(std::string_view text) : text_(text) {}

  /// The nodes of the whole text; false when it is no KeyValues text.
  bool ReadAll(std::vector<KeyValue>& nodes) { return ReadBlock(nodes, 0, true); }

 private:
  enum class Token { kEnd, kOpen, kClose, kText, kBad };

  void SkipSpaceAndComments() {
    for (;;) {
      while (pos_ < text_.size() && IsAsciiSpace(text_[pos_])) ++pos_;
      if (text_.substr(pos_, 2) != "//") return;
      size_t end = text_.find('\n', pos_);
      pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    }
  }

  Token Next(std::string& text, bool& quoted) {
    SkipSpaceAndComments();
    if (pos_ >= text_.size()) return Token::kEnd;
    char c = text_[pos_];
    if (c == '{' || c == '}') {
      ++pos_;
      return c == '{' ? Token::kOpen : Token::kClose;
    }
    text.clear();
    quoted = c == '"';
    if (!quoted) {
      while (pos_ < text_.size() && !IsAsciiSpace(text_[pos_]) && text_[pos_] != '"' &&
             text_[pos_] != '{' && text_[pos_] != '}')
        text += text_[pos_++];
      return Token::kText;
    }
    for (++pos_; pos_ < text_.size(); ++pos_) {
      char d = text_[pos_];
      if (d == '"') {
        ++pos_;
        return Token::kText;
      }
      if (d == '\\' && pos_ + 1 < text_.size()) {
        char e = text_[++pos_];
        text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      } else {
        text += d;
      }
    }
    return Token::kBad;  // a quote left open
  }

  // A condition such as [$LINUX] may follow a value; it is read and left aside.
  void SkipCondition() {
    size_t saved = pos_;
    std::string text;
    bool quoted = false;
    if (Next(text, quoted) != Token::kText || quoted || !text.starts_with('[')) pos_ = saved;
  }

  bool ReadBlock(std::vector<KeyValue>& nodes, int depth, bool outermost) {
    if (depth > kMaxLauncherFileDepth) return false;
    for (;;) {
      KeyValue node;
      bool quoted = false;
      Token token = Next(node.key, quoted);
      if (token == Token::kEnd) return outermost;
      if (token == Token::kClose) return !outermost;
      if (token != Token::kText) return false;
      token = Next(node.text, quoted);
      if (token == Token::kOpen) {
        node.isBlock = true;
        if (!ReadBlock(node.block, depth + 1, false)) return false;
      } else if (token != Token::kText) {
        return false;
      }
      SkipCondition();
      nodes.push_back(std::move(node));
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
};

bool AllDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::vector<std::string>> SteamLibraryFolders(std::string_view vdf) {
  std::vector<KeyValue> nodes;
  if (!VdfReader(vdf).ReadAll(nodes)) return std::nullopt;
  auto libraries = std::ranges::find_if(nodes, [](const KeyValue& node) {
    return node.isBlock && EqualsIgnoringCase(node.key, "libraryfolders");
  });
  if (libraries == nodes.end()) return std::nullopt;
  // Today each library is a block with its "path"; older files gave the path itself under a
  // number.
  std::vector<std::string> folders;
  for (const KeyValue& library : libraries->block) {
    if (!library.isBlock) {
      if (AllDigits(library.key)) folders.push_back(library.text);
      continue;
    }
    auto path = std::ranges::find_if(library.block, [](const KeyValue& node) {
      return !node.isBlock && EqualsIgnoringCase(node.key, "path");
    });
    if (path != library.block.end()) folders.push_back(path->text);
  }
  return folders;
}
