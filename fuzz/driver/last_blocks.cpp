/*
 * Looks up, in the running executable's ELF symbol tables, each defined symbol named
 * __afl_prev_loc, records its address in the process, and later zeroes them; ForgetLastBlocks
 * writes only through what FindLastBlocks found.
 */
#include "fuzz/driver/last_blocks.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz {
namespace {

std::vector<uint64_t*> slots;

// The load address of the program itself (the first object listed).
int FirstObject(dl_phdr_info* info, size_t, void* base) {
  *static_cast<uintptr_t*>(base) = info->dlpi_addr;
  // A nonzero return stops dl_iterate_phdr after this first object.
  return 1;
}

// Whether [offset, offset + size) lies within a file of length bytes.
bool Within(uint64_t offset, uint64_t size, uint64_t length) { return offset <= length && size <= length - offset; }

void Collect(const unsigned char* file, uint64_t length, uintptr_t base) {
  if (length < sizeof(Elf64_Ehdr)) return;
  Elf64_Ehdr header;
  std::memcpy(&header, file, sizeof header);
  // Only 64-bit ELF with standard-size section headers whose whole table lies inside the file is
  // read; anything else leaves slots empty.
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_shentsize != sizeof(Elf64_Shdr) || !Within(header.e_shoff, uint64_t{header.e_shnum} * sizeof(Elf64_Shdr), length))
    return;
  auto section = [&](size_t index) {
    Elf64_Shdr entry;
    // Copied out with memcpy because section offsets in the mapping need not be aligned.
    std::memcpy(&entry, file + header.e_shoff + index * sizeof(Elf64_Shdr), sizeof entry);
    return entry;
  };
  // sizeof kName counts the terminating NUL, so the comparison below matches only this exact name,
  // not a longer one beginning with it.
  constexpr char kName[] = "__afl_prev_loc";
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr symbols = section(i);
    // sh_link must be a valid section index, since it names the symbol table's string table.
    if (symbols.sh_type != SHT_SYMTAB || symbols.sh_entsize != sizeof(Elf64_Sym) || symbols.sh_link >= header.e_shnum ||
        !Within(symbols.sh_offset, symbols.sh_size, length))
      continue;
    const Elf64_Shdr names = section(symbols.sh_link);
    if (!Within(names.sh_offset, names.sh_size, length)) continue;
    for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      std::memcpy(&symbol, file + symbols.sh_offset + at, sizeof symbol);
      if (symbol.st_shndx == SHN_UNDEF || symbol.st_size > sizeof(uint64_t) ||
          symbol.st_name + sizeof kName > names.sh_size)
        continue;
      // Adds the load base; for a program that is not position-independent the base is 0 and
      // st_value is already the address.
      if (std::memcmp(file + names.sh_offset + symbol.st_name, kName, sizeof kName) == 0)
        slots.push_back(reinterpret_cast<uint64_t*>(base + symbol.st_value));
    }
  }
}

}  // namespace

void FindLastBlocks() {
  // Cleared first so a second call does not record the same slots twice.
  slots.clear();
  const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info;
  if (fstat(fd, &info) == 0 && info.st_size > 0) {
    const auto length = static_cast<uint64_t>(info.st_size);
    void* file = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    if (file != MAP_FAILED) {
      uintptr_t base = 0;
      dl_iterate_phdr(FirstObject, &base);
      Collect(static_cast<const unsigned char*>(file), length, base);
      munmap(file, length);
    }
  }
  close(fd);
}

void ForgetLastBlocks() {
  for (uint64_t* slot : slots) *slot = 0;
}

}  // namespace fuzz
