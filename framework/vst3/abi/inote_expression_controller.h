/*
 * Declares the interface a host queries for the note expression types of a bus and channel, and
 * for converting their values to and from text. NoteExpressionTypeInfo stays an incomplete type,
 * which is enough because it is only passed by reference; an implementation can refuse the call
 * but cannot read or write a member.
 */
#pragma once
#include "framework/vst3/abi/funknown.h"

namespace framework::vst3::abi {

using NoteExpressionTypeID = uint32_t;
using NoteExpressionValue = double;
struct NoteExpressionTypeInfo;  // never filled: no note expression types are offered

// Per-note expression types of an event bus.
class INoteExpressionController : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0xB7F8F859, 0x41234872, 0x91169581, 0x4F3721A3);
  virtual int32_t getNoteExpressionCount(int32_t bus_index, int16_t channel) noexcept = 0;
  virtual tresult getNoteExpressionInfo(int32_t bus_index, int16_t channel, int32_t note_expression_index,
                                        NoteExpressionTypeInfo& info) noexcept = 0;
  // The String128 parameter is an output buffer the callee writes, unlike the const text that
  // getNoteExpressionValueByString parses.
  virtual tresult getNoteExpressionStringByValue(int32_t bus_index, int16_t channel, NoteExpressionTypeID id,
                                                 NoteExpressionValue value_normalized, String128 string) noexcept = 0;
  virtual tresult getNoteExpressionValueByString(int32_t bus_index, int16_t channel, NoteExpressionTypeID id,
                                                 const char16* string,
                                                 NoteExpressionValue& value_normalized) noexcept = 0;

 protected:
  ~INoteExpressionController() = default;
};

}  // namespace framework::vst3::abi
