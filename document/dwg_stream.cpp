#include "document/dwg_stream.h"

DwgStreamRegistry& DwgStreams() {
  // Never destroyed: handlers that outlive it (statics destroyed after it,
  // or a process ended from inside the toolkit's loop) still leave it.
  static DwgStreamRegistry* registry = new DwgStreamRegistry(Vexa::LinksNodes, Vexa::AllowDuplicates);
  return *registry;
}

DwgStream* FindDwgStream(int16_t id) { return DwgStreams().Find(id); }

DwgStream::DwgStream(int16_t id) : id_(id) { DwgStreams().Append(this); }

DwgStream::~DwgStream() { DwgStreams().Remove(this, Vexa::RemoveKeep); }

bool DwgStream::Read(const char*, VexaDoc*) { return true; }

bool DwgStream::ReadBlocks(const char*, int, XBlock**) { return true; }

bool DwgStream::Write(const char*, VexaDoc*) { return true; }

TplDwgStream* TplDwgStream::FindForTemplate(const owl::TDocTemplate* tpl) {
  if (!tpl) return nullptr;
  for (DwgStream* stream = DwgStreams().Head(); stream; stream = stream->Next()) {
    auto* bound = dynamic_cast<TplDwgStream*>(stream);
    if (bound && bound->GetTemplate() == tpl) return bound;
  }
  return nullptr;
}
