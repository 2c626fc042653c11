/*
 * Checks a module's bytes in the order their parts depend on each other: the file header first,
 * then the program header table it points to, then the file range of each loadable segment. The
 * first failed test ends the check with its reason.
 */
#include "platform/module/ElfImage.h"

#include <elf.h>
#include <link.h>

#include <cstring>

namespace platform::module {

namespace {

/// True when [offset, offset + length) lies inside size bytes, without overflow.
bool inside(uint64_t offset, uint64_t length, uint64_t size) {
    // The sum could wrap, so the rest is compared: with size 100, offset 90 and length 20 fail
    // because 20 exceeds 10.
    return offset <= size && length <= size - offset;
}

}  // namespace

bool ElfImage::check(const std::vector<uint8_t>& bytes, std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error)
            *error = reason;
        return false;
    };
    ElfW(Ehdr) header;
    if (bytes.size() < sizeof header)
        return fail("too short for a module");
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return fail("not a module file");
    if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32)) {
        return fail("a module for another word size");
    }
    if (header.e_type != ET_DYN)
        return fail("not a shared object");
    if (header.e_phentsize != sizeof(ElfW(Phdr)) ||
        !inside(header.e_phoff, uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)), bytes.size())) {
        return fail("program headers lie outside the file");
    }
    for (size_t i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment;
        // The table may start at any offset, so each entry is copied out rather than read through
        // a misaligned pointer.
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD &&
            !inside(segment.p_offset, segment.p_filesz, bytes.size())) {
            return fail("a segment lies outside the file (truncated?)");
        }
    }
    return true;
}

}  // namespace platform::module
