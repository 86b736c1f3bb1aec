/*
 * Compresses a file to gzip by streaming it through a 64 KiB buffer. A failed open, buffer setup,
 * short write, read error or failed close each make the result false.
 */
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "document/svg/svg_export.h"

namespace svg {

bool GzipFile(const std::string& sourceHostPath, const std::string& targetHostPath) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> source(std::fopen(sourceHostPath.c_str(), "rb"), &std::fclose);
  if (!source) return false;
  gzFile target = gzopen(targetHostPath.c_str(), "wb6");
  if (!target) return false;
  std::vector<char> buffer(1 << 16);
  bool ok = gzbuffer(target, 1 << 16) == 0;
  for (size_t n; ok && (n = std::fread(buffer.data(), 1, buffer.size(), source.get())) > 0;)
    ok = gzwrite(target, buffer.data(), static_cast<unsigned>(n)) == static_cast<int>(n);
  // fread returns 0 at end of file and on an error alike, so ferror tells them apart.
  ok = ok && !std::ferror(source.get());
  return gzclose(target) == Z_OK && ok;
}

}  // namespace svg
