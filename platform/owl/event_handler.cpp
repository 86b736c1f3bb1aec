#include "platform/owl/event_handler.h"

namespace owl {
namespace {

bool Matches(const TResponseTableEntry& entry, const TEventInfo& info) {
  return entry.Msg == info.Msg && entry.Id == info.Id;
}

// Calls visit on every matching entry in chain order until it returns true.
template <class Visit>
bool Walk(const TResponseTable& table, const TEventInfo& info, Visit&& visit) {
  for (const TResponseTableEntry& entry : table.Entries) {
    if (Matches(entry, info) && visit(entry)) return true;
  }
  for (const TResponseTable* base : table.Bases) {
    if (Walk(*base, info, visit)) return true;
  }
  return false;
}

}  // namespace

const TResponseTable& TEventHandler::ResponseTable() {
  static const TResponseTable empty{};
  return empty;
}

bool TEventHandler::Find(TEventInfo& info) const {
  info.Entry = nullptr;
  return Walk(GetResponseTable(), info, [&](const TResponseTableEntry& entry) {
    info.Entry = &entry;
    return true;
  });
}

bool TEventHandler::DispatchEvent(TEventInfo& info, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  return Walk(GetResponseTable(), info, [&](const TResponseTableEntry& entry) {
    info.Entry = &entry;
    return DispatchEntry(entry, wParam, lParam, result);
  });
}

bool TEventHandler::DispatchEntry(const TResponseTableEntry& entry, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // A handler may send messages to this same object; each dispatch keeps
  // its own flag.
  bool outer = handled_;
  handled_ = true;
  result = entry.Dispatcher(*this, wParam, lParam);
  bool handled = handled_;
  handled_ = outer;
  return handled;
}

}  // namespace owl
