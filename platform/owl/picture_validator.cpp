// Picture masks for TPXPictureValidator: the mask is parsed into a small
// tree and the text is matched against it, following every alternative
// (masks are short; the number of open alternatives is still bounded so
// that no text can make the check run away).
#include <cctype>
#include <string>
#include <vector>

#include "platform/owl/validators.h"
#include "platform/win/charcase.h"

namespace owl {
namespace {

// One element of a parsed mask: a character class, a literal, a group or optional part with its
// comma-separated alternatives, or a repeat of a single node.
struct Node {
  enum class Kind { Digit, Letter, LetterUpper, Any, AnyUpper, Literal, Group, Optional, Repeat };
  Kind kind = Kind::Literal;
  char literal = 0;
  int count = -1;                          // Repeat: -1 any number
  std::vector<std::vector<Node>> choices;  // Group, Optional
  std::vector<Node> body;                  // Repeat: one node
};

using Sequence = std::vector<Node>;

std::vector<Sequence> ParseChoices(const std::string& picture, size_t& at, char close);

// Reads the node that starts at at and advances past it; any character that is not a mask symbol
// becomes a literal.
Node ParseNode(const std::string& picture, size_t& at) {
  Node node;
  char c = picture[at++];
  switch (c) {
    case '#': node.kind = Node::Kind::Digit; break;
    case '?': node.kind = Node::Kind::Letter; break;
    case '&': node.kind = Node::Kind::LetterUpper; break;
    case '@': node.kind = Node::Kind::Any; break;
    case '!': node.kind = Node::Kind::AnyUpper; break;
    // ';' escapes the next character as a literal; at the end of the mask, ';' stands for itself.
    case ';': node.literal = at < picture.size() ? picture[at++] : ';'; break;
    case '{':
      node.kind = Node::Kind::Group;
      node.choices = ParseChoices(picture, at, '}');
      break;
    case '[':
      node.kind = Node::Kind::Optional;
      node.choices = ParseChoices(picture, at, ']');
      break;
    case '*': {
      node.kind = Node::Kind::Repeat;
      int count = 0;
      bool counted = false;
      while (at < picture.size() && std::isdigit(static_cast<unsigned char>(picture[at]))) {
        // The count stops growing at 1000. "*3#" needs exactly three digits, while a bare "*#"
        // takes any number and gets count -1.
        count = std::min(count * 10 + (picture[at++] - '0'), 1000);
        counted = true;
      }
      node.count = counted ? count : -1;
      // A '*' that ends the mask has no body, so the repeat leaves the state unchanged.
      if (at < picture.size()) node.body.push_back(ParseNode(picture, at));
      break;
    }
    default: node.literal = c; break;
  }
  return node;
}

// Splits on commas until close, which is consumed. The top level passes '\0' so that parsing runs
// to the end of the mask, and commas there are alternatives too.
std::vector<Sequence> ParseChoices(const std::string& picture, size_t& at, char close) {
  std::vector<Sequence> choices(1);
  while (at < picture.size()) {
    char c = picture[at];
    if (c == close) {
      ++at;
      break;
    }
    if (c == ',') {
      ++at;
      choices.emplace_back();
      continue;
    }
    choices.back().push_back(ParseNode(picture, at));
  }
  return choices;
}

// A position in the text being matched, carrying the text itself, because filling and case changes
// rewrite it along the way.
struct State {
  size_t pos = 0;
  std::string text;
  bool incomplete = false;  // the text ended inside the mask
};

constexpr size_t kMaxStates = 4096;

// Adds a state unless one at the same place is there already.
void Keep(std::vector<State>& states, State state) {
  // Two states count as the same when their position and incompleteness agree. The first one kept
  // wins even if its rewritten text differs, and once kMaxStates is reached new states are
  // dropped.
  for (const State& s : states) {
    if (s.pos == state.pos && s.incomplete == state.incomplete) return;
  }
  if (states.size() < kMaxStates) states.push_back(std::move(state));
}

class Matcher {
 public:
  explicit Matcher(bool fill) : fill_(fill) {}

  std::vector<State> Sequence_(const Sequence& nodes, size_t index, const State& state) {
    // An incomplete state consumes nothing more, so it passes through the rest of the sequence
    // unchanged.
    if (state.incomplete || index == nodes.size()) return {state};
    std::vector<State> out;
    for (const State& next : One(nodes[index], state)) {
      for (State& done : Sequence_(nodes, index + 1, next)) Keep(out, std::move(done));
    }
    return out;
  }

  std::vector<State> Choices(const std::vector<Sequence>& choices, const State& state) {
    std::vector<State> out;
    for (const Sequence& choice : choices) {
      for (State& s : Sequence_(choice, 0, state)) Keep(out, std::move(s));
    }
    return out;
  }

  std::vector<State> One(const Node& node, const State& state) {
    switch (node.kind) {
      case Node::Kind::Group: return Choices(node.choices, state);
      case Node::Kind::Optional: {
        // The unchanged state stays among the results, which is what makes the choices optional.
        std::vector<State> out{state};
        for (State& s : Choices(node.choices, state)) Keep(out, std::move(s));
        return out;
      }
      case Node::Kind::Repeat: return Repeat(node, state);
      default: return Character(node, state);
    }
  }

 private:
  std::vector<State> Repeat(const Node& node, const State& state) {
    if (node.body.empty()) return {state};
    // A bounded repeat returns exactly the states left after count rounds. An unbounded one also
    // collects each round's frontier, so zero repetitions and every shorter run are among its
    // results.
    std::vector<State> frontier{state};
    std::vector<State> out;
    for (int round = 0; node.count < 0 || round < node.count; ++round) {
      if (node.count < 0) {
        for (const State& s : frontier) Keep(out, s);
      }
      std::vector<State> next;
      for (const State& s : frontier) {
        if (s.incomplete) {
          Keep(out, s);
          continue;
        }
        for (State& n : One(node.body.front(), s)) {
          // An unbounded repeat must eat text to go on.
          if (node.count < 0 && !n.incomplete && n.pos == s.pos) continue;
          // Dropping states that did not move keeps a body that can match nothing, such as an
          // optional, from repeating without end.
          Keep(next, std::move(n));
        }
      }
      frontier = std::move(next);
      if (frontier.empty()) break;
      // Each unbounded round must eat a character, so the rounds are capped just past the length
      // of the starting text.
      if (node.count < 0 && round > static_cast<int>(state.text.size())) break;
    }
    if (node.count >= 0) return frontier;
    for (State& s : frontier) Keep(out, std::move(s));
    return out;
  }

  std::vector<State> Character(const Node& node, State state) {
    // At the end of the text, fill appends a literal as if it were typed, and any other node marks
    // the state incomplete. With mask "###-####" and fill, "555" becomes "555-" and ends
    // incomplete at the next '#'.
    if (state.pos >= state.text.size()) {
      if (fill_ && node.kind == Node::Kind::Literal) {
        state.text.push_back(node.literal);
        ++state.pos;
      } else {
        state.incomplete = true;
      }
      return {state};
    }
    char& c = state.text[state.pos];
    auto u = static_cast<unsigned char>(c);
    // Besides isalpha, bytes from 0xC0 upward and the four listed here count as letters.
    bool letter = std::isalpha(u) || u >= 0xC0 || u == 0x8A || u == 0x8E || u == 0x9A || u == 0x9E;
    switch (node.kind) {
      case Node::Kind::Digit:
        if (!std::isdigit(u)) return {};
        break;
      case Node::Kind::Letter:
        if (!letter) return {};
        break;
      case Node::Kind::LetterUpper:
        if (!letter) return {};
        c = Upper(c);
        break;
      case Node::Kind::Any: break;
      case Node::Kind::AnyUpper: c = Upper(c); break;
      default:
        // Literals are compared without case, and the text takes the mask's character: mask "A"
        // turns a typed "a" into "A".
        if (cp1250::ToLower(c) != cp1250::ToLower(node.literal)) return {};
        c = node.literal;
        break;
    }
    ++state.pos;
    return {state};
  }

  // Looks for another byte whose lowercase is c; when there is none, c is already uppercase or has
  // no case and is returned as it is.
  static char Upper(char c) {
    for (int i = 0; i < 256; ++i) {
      char candidate = static_cast<char>(i);
      if (candidate != c && cp1250::ToLower(candidate) == c) return candidate;
    }
    return c;
  }

  bool fill_;
};

}  // namespace

TPXPictureValidator::TPXPictureValidator(const char* picture, bool autoFill) : picture_(picture ? picture : "") {
  if (autoFill) SetOption(voFill);
}

// The mask is parsed on every call. An end that is complete and consumed the whole text wins.
// Otherwise the first incomplete end gives Incomplete along with its rewritten text, and with
// neither, the text is left as it was and Error is returned.
TPXPictureValidator::Match TPXPictureValidator::Check(std::string& text, bool fill) const {
  size_t at = 0;
  std::vector<Sequence> mask = ParseChoices(picture_, at, '\0');
  Matcher matcher(fill);
  State start;
  start.text = text;
  const State* incomplete = nullptr;
  std::vector<State> ends = matcher.Choices(mask, start);
  for (const State& end : ends) {
    if (!end.incomplete && end.pos == end.text.size()) {
      text = end.text;
      return Match::Complete;
    }
    if (end.incomplete && !incomplete) incomplete = &end;
  }
  if (!incomplete) return Match::Error;
  text = incomplete->text;
  return Match::Incomplete;
}

bool TPXPictureValidator::IsValidInput(std::string& text, bool suppressFill) {
  std::string checked = text;
  // The check runs on a copy, so on Error the field's text stays unchanged.
  if (Check(checked, HasOption(voFill) && !suppressFill) == Match::Error) return false;
  text = checked;
  return true;
}

bool TPXPictureValidator::IsValid(const char* text) {
  std::string checked = text ? text : "";
  // Empty text passes, so a blank field is accepted whatever the mask.
  return checked.empty() || Check(checked, false) == Match::Complete;
}

void TPXPictureValidator::Error(TWindow* owner) {
  // The message shows the picture itself through the format's single %s.
  std::string format = LoadMessage(IDS_VALPXPCONFORM, "Vhod ne ustreza predlogi:\n\"%s\"");
  ShowError(owner, Fill(format, {picture_}));
}

}  // namespace owl
