#pragma once
// Checks of enhanced metafiles that tests write: our own walk over the
// records (sizes, counts, handles, the end record), the external converter
// that rejects a malformed file, and a rendering to read pixels back.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace emf_checks {

inline uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

struct Walk {
  std::string problem;  // empty: well formed
  std::vector<uint32_t> types;
};

// The header's sizes and counts agree with the records: the file size is
// the header's byte count, every record is a multiple of 4 bytes, the end
// record comes last, the record count is right, and every object record
// names a handle below the header's handle count.
inline Walk WalkRecords(const std::vector<unsigned char>& bytes) {
  Walk walk;
  if (bytes.size() < 108 || U32(bytes, 0) != 1 || U32(bytes, 40) != 0x464D4520) {
    walk.problem = "no header";
    return walk;
  }
  if (U32(bytes, 48) != bytes.size()) walk.problem = "byte count " + std::to_string(U32(bytes, 48));
  const uint32_t handles = U32(bytes, 56) & 0xFFFF;
  size_t at = 0;
  while (at < bytes.size() && walk.problem.empty()) {
    if (bytes.size() - at < 8) {
      walk.problem = "record header cut at " + std::to_string(at);
      break;
    }
    const uint32_t type = U32(bytes, at), size = U32(bytes, at + 4);
    if (size < 8 || size % 4 || size > bytes.size() - at) {
      walk.problem = "record " + std::to_string(type) + " of size " + std::to_string(size);
      break;
    }
    walk.types.push_back(type);
    const bool namesHandle = type == 37 || type == 38 || type == 39 || type == 40 || type == 82;
    if (namesHandle) {
      const uint32_t handle = U32(bytes, at + 8);
      if (!(handle & 0x80000000u) && handle >= handles) walk.problem = "handle " + std::to_string(handle);
    }
    at += size;
  }
  if (walk.problem.empty() && (walk.types.empty() || walk.types.back() != 14)) walk.problem = "no end record last";
  if (walk.problem.empty() && U32(bytes, 52) != walk.types.size()) walk.problem = "record count";
  return walk;
}

inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool HaveConverter() { return std::system("command -v emf2svg-conv >/dev/null 2>&1 && command -v rsvg-convert >/dev/null 2>&1") == 0; }

// Converts the file to SVG with the external converter, which checks each
// record's size and fails on a malformed file; the SVG's path, or empty.
inline std::filesystem::path ConvertedToSvg(const std::filesystem::path& emf) {
  const std::filesystem::path svg = emf.string() + ".svg";
  const std::string convert = "emf2svg-conv -i '" + emf.string() + "' -o '" + svg.string() + "' >/dev/null 2>&1";
  return std::system(convert.c_str()) == 0 ? svg : std::filesystem::path();
}

// Renders an SVG to PNG on white; the PNG's path, or empty.
inline std::filesystem::path RenderedPng(const std::filesystem::path& svg) {
  const std::filesystem::path png = svg.string() + ".png";
  const std::string render = "rsvg-convert -b white -o '" + png.string() + "' '" + svg.string() + "' >/dev/null 2>&1";
  return std::system(render.c_str()) == 0 ? png : std::filesystem::path();
}

}  // namespace emf_checks
