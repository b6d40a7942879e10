#pragma once
#include <array>
#include <cstdint>
#include <cstring>

// The scalar types, result codes and interface ids that every VST3 interface uses, as the Linux
// ABI lays them out (natural alignment, char16_t texts, ids in big-endian word order).
namespace framework::vst3::abi {

using tresult = int32_t;
using TBool = uint8_t;
using char8 = char;
using char16 = char16_t;
using TUID = char[16];
using FIDString = const char8*;
using String128 = char16[128];
using ParamID = uint32_t;
using ParamValue = double;
using SampleRate = double;
using SpeakerArrangement = uint64_t;
using MediaType = int32_t;
using BusDirection = int32_t;
using IoMode = int32_t;
using UnitID = int32_t;
using ProgramListID = int32_t;
using CtrlNumber = int16_t;

// Result codes of the non-COM platforms.
inline constexpr tresult kNoInterface = -1;
inline constexpr tresult kResultOk = 0;
inline constexpr tresult kResultTrue = kResultOk;
inline constexpr tresult kResultFalse = 1;
inline constexpr tresult kInvalidArgument = 2;
inline constexpr tresult kNotImplemented = 3;
inline constexpr tresult kInternalError = 4;
inline constexpr tresult kNotInitialized = 5;
inline constexpr tresult kOutOfMemory = 6;

// An interface or class id: 16 bytes, the four 32-bit words written most significant byte first.
using Uid = std::array<char, 16>;

constexpr Uid make_uid(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
  Uid uid{};
  const uint32_t words[4] = {w0, w1, w2, w3};
  for (int w = 0; w < 4; ++w) {
    for (int b = 0; b < 4; ++b) uid[w * 4 + b] = static_cast<char>((words[w] >> (24 - 8 * b)) & 0xFF);
  }
  return uid;
}

inline bool same_uid(const char* bytes, const Uid& uid) { return std::memcmp(bytes, uid.data(), uid.size()) == 0; }

// Media types and bus directions of IComponent's bus queries.
inline constexpr MediaType kAudio = 0;
inline constexpr MediaType kEvent = 1;
inline constexpr BusDirection kInput = 0;
inline constexpr BusDirection kOutput = 1;

}  // namespace framework::vst3::abi
