/*
 * Records drawing into an in-memory enhanced metafile and hands the finished bytes out as an
 * HENHMETAFILE. CreateEnhMetaFileA builds a MetafileSurface behind a new DC and registers the DC,
 * the surface and an optional output file in a process-wide list. SetEnhMetaFileUnit and
 * GdiComment reach the surface through that list. CloseEnhMetaFile takes the entry out, collects
 * the bytes, deletes the DC and writes the file. An HENHMETAFILE owns only its byte vector, which
 * GetEnhMetaFileBits copies out and SetEnhMetaFileBits fills from caller bytes after checking the
 * header.
 */
#include "platform/win/wingdi_metafile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/gdi/bitmap_surface.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/metafile_records.h"
#include "platform/win/gdi/metafile_surface.h"
#include "platform/win/paths.h"

// The handle's pointee: the picture's complete bytes, owned until DeleteEnhMetaFile.
struct HENHMETAFILE__ {
  std::vector<unsigned char> bytes;
};

namespace {

// The recording state that belongs to the DC rather than to the surface:
// the file that will receive the picture.
struct Recording {
  gdi::MetafileSurface* surface = nullptr;
  std::FILE* file = nullptr;
};

// Every open recording, searched linearly by DC; a pointer from Find stays valid only until the
// next push_back or erase on this vector.
std::vector<std::pair<HDC, Recording>>& Recordings() {
  static std::vector<std::pair<HDC, Recording>> recordings;
  return recordings;
}

Recording* Find(HDC dc) {
  for (auto& [handle, recording] : Recordings())
    if (handle == dc) return &recording;
  return nullptr;
}

void Forget(HDC dc) {
  auto& all = Recordings();
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (it->first == dc) {
      all.erase(it);
      return;
    }
  }
}

// The description: CP1250 strings up to the double NUL.
std::u16string Description(LPCSTR description) {
  if (!description) return {};
  size_t length = 0;
  while (description[length] || description[length + 1]) ++length;
  return cp1250::ToUtf16(std::string_view(description, length + 2));
}

}  // namespace

HDC CreateEnhMetaFileA(HDC reference, LPCSTR fileName, const RECT* frame, LPCSTR description) {
  gdi::DeviceContext* ref = gdi::FromHandle(reference);
  const gdi::DeviceCaps caps = ref ? ref->Target().Caps() : gdi::ScreenCaps();
  std::FILE* file = nullptr;
  // The file is opened before the surface exists, so a failed open returns null without creating a
  // DC.
  if (fileName) {
    file = std::fopen(platform::HostPath(fileName).c_str(), "wb");
    if (!file) return nullptr;
  }
  auto surface = std::make_unique<gdi::MetafileSurface>(caps, frame, Description(description));
  // The raw pointer is kept because ownership of the surface moves into the DC on the next line.
  gdi::MetafileSurface* raw = surface.get();
  HDC dc = gdi::CreateSurfaceDC(std::move(surface));
  Recordings().push_back({dc, Recording{raw, file}});
  return dc;
}

BOOL SetEnhMetaFileUnit(HDC dc, double millimetresPerUnit) {
  Recording* recording = Find(dc);
  if (!recording) return FALSE;
  recording->surface->SetUnit(millimetresPerUnit);
  return TRUE;
}

BOOL GdiComment(HDC dc, UINT size, const BYTE* data) {
  Recording* recording = Find(dc);
  // A size of zero accepts null data.
  if (!recording || (size > 0 && !data)) return FALSE;
  recording->surface->Comment(data, size);
  return TRUE;
}

HENHMETAFILE CloseEnhMetaFile(HDC dc) {
  Recording* found = Find(dc);
  if (!found) return nullptr;
  // Copied because Forget erases the very entry that found points into.
  const Recording recording = *found;
  Forget(dc);
  auto metafile = std::make_unique<HENHMETAFILE__>();
  // The bytes are taken before DeleteDC destroys the DC that owns the surface.
  metafile->bytes = recording.surface->Finish();
  DeleteDC(dc);
  if (recording.file) {
    const bool written = std::fwrite(metafile->bytes.data(), 1, metafile->bytes.size(), recording.file) ==
                         metafile->bytes.size();
    const bool closed = std::fclose(recording.file) == 0;
    // On a failed write or close the picture is freed with metafile and null is returned; the DC
    // is already gone by then.
    if (!written || !closed) return nullptr;
  }
  return metafile.release();
}

const std::vector<unsigned char>* gdi::MetafileBytes(HENHMETAFILE metafile) {
  return metafile ? &metafile->bytes : nullptr;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
  if (!metafile) return FALSE;
  delete metafile;
  return TRUE;
}

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* buffer) {
  if (!metafile) return 0;
  const UINT total = static_cast<UINT>(metafile->bytes.size());
  if (!buffer) return total;
  const UINT count = std::min(size, total);
  std::memcpy(buffer, metafile->bytes.data(), count);
  return count;
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
  if (!data || size < gdi::emf::kHeaderSize) return nullptr;
  // Reads a little-endian 32-bit value at offset; the size check above runs before any read.
  auto at = [data](size_t offset) {
    return uint32_t{data[offset]} | uint32_t{data[offset + 1]} << 8 | uint32_t{data[offset + 2]} << 16 |
           uint32_t{data[offset + 3]} << 24;
  };
  const uint32_t type = at(0), signature = at(40);
  if (type != gdi::emf::Header || signature != gdi::emf::kSignature) return nullptr;
  auto metafile = std::make_unique<HENHMETAFILE__>();
  metafile->bytes.assign(data, data + size);
  return metafile.release();
}
