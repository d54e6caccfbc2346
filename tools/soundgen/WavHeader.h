// SPDX-License-Identifier: MIT
#pragma once
// The 44-byte header of a 16-bit stereo PCM WAV file (little-endian fields, as the format has
// them and as this machine stores them), followed by dataBytes of samples the caller writes.

#include <cstdint>
#include <ostream>

namespace soundgen {

inline void writeWavHeader(std::ostream& out, uint32_t rate, uint32_t dataBytes) {
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(2);  // channels
    u32(rate);
    u32(rate * 4);  // bytes a second
    u16(4);         // bytes a frame
    u16(16);        // bits a sample
    out.write("data", 4);
    u32(dataBytes);
}

}  // namespace soundgen
