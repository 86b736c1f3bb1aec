/*
 * Matches file names against template filters and keeps the chain of templates. Each constructor
 * appends its template at the end of the chain reached through the given head pointer, and the
 * destructor unlinks it by walking from that same head. Documents and views are created through
 * the template's manager, so a template without a manager creates no document, and a new view goes
 * to the manager's user interface to be shown.
 */
#include "platform/owl/doc_template.h"

#include <string_view>

#include "platform/owl/doc_manager.h"
#include "platform/owl/view.h"
#include "platform/win/charcase.h"

namespace owl {
namespace {

// '*' matches any run of characters, '?' one character; letters match
// without regard to case. Backtracks only to the last '*', so the time is
// at most the product of the lengths.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
  // Taken first because the general loop would match "*.*" only against names that contain a
  // point.
  if (pattern == "*.*") return true;
  size_t p = 0, n = 0;
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || cp1250::ToLower(pattern[p]) == cp1250::ToLower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

TDocTemplate::TDocTemplate(const char* description, const char* filter, const char* directory,
                           const char* defaultExt, long flags, TDocTemplate*& chain)
    : description_(description ? description : ""),
      filter_(filter ? filter : ""),
      directory_(directory ? directory : ""),
      defaultExt_(defaultExt ? defaultExt : ""),
      flags_(flags),
      chain_(&chain) {
  // Stops at the null link after the last template, so the chain keeps construction order.
  TDocTemplate** link = &chain;
  while (*link) link = &(*link)->next_;
  *link = this;
  // A template registered after the manager was made joins its manager.
  if (chain != this) manager_ = chain->manager_;
}

TDocTemplate::~TDocTemplate() {
  // Searches from the head for the link that points at this; when none does, the chain stays
  // unchanged.
  for (TDocTemplate** link = chain_; *link; link = &(*link)->next_) {
    if (*link == this) {
      *link = next_;
      break;
    }
  }
}

bool TDocTemplate::MatchesFileName(const char* path) const {
  if (!path) return false;
  std::string_view name = path;
  // Only the name after the last separator is matched, so a path ending in a separator matches
  // nothing.
  const size_t separator = name.find_last_of("\\/");
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  if (name.empty()) return false;
  std::string_view patterns = filter_;
  while (!patterns.empty()) {
    const size_t end = patterns.find(';');
    // Blanks around each pattern are trimmed and empty patterns are skipped, so "*.dft; ;*.DFT"
    // tests two patterns.
    const std::string_view pattern = Trimmed(patterns.substr(0, end));
    if (!pattern.empty() && MatchesPattern(pattern, name)) return true;
    patterns = end == std::string_view::npos ? std::string_view() : patterns.substr(end + 1);
  }
  return false;
}

TDocument* TDocTemplate::CreateDoc(const char* path, long flags) {
  return manager_ ? manager_->CreateDoc(this, path, nullptr, flags) : nullptr;
}

TView* TDocTemplate::CreateView(TDocument& doc) {
  if (IsFlagSet(dtSingleView) && !doc.GetViewList().empty()) return nullptr;
  // The view attached itself to doc, which owns it from here on.
  TView* view = ConstructView(doc).release();
  // The view is returned even when there is no user interface to show it.
  if (view && manager_ && manager_->GetUi()) manager_->GetUi()->ShowView(*view);
  return view;
}

}  // namespace owl
