// alert_fuzzer.cpp: the alert record under any sequence of its operations.
// SPDX-License-Identifier: MIT
//
// Setters with any texts (null, empty, cut or not, taken from the record's own
// fields) and any integers, init(), setSend(), the four-argument constructor
// and copies.
//
// A model keeps what every field must hold. After each operation every
// accessor must agree with it: each text within its field, the fields the
// operation did not touch as they were. The record lives in a heap block of
// its exact size, so ASan sees a write past its end.
//
// Input: a sequence of operations, each an operation byte followed by its
// arguments (see `runOne`).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "MMAlertObject.h"
#include "byte_reader.h"
#include "fuzz_check.h"

namespace {

constexpr std::size_t kOrvaneNameRoom = 1023;
constexpr std::size_t kLibraryNameRoom = 127;
constexpr std::size_t kMediaBarcodeRoom = 255;
constexpr std::size_t kAlertMessageRoom = 2047;

struct Model {
  int keldraId = -1;
  long long contextId = -1;
  int orvaneId = -1;
  int libraryId = -1;
  int drivePoolId = -1;
  int driveId = -1;
  int scratchPoolId = -1;
  int mediaId = -1;
  int volumeId = -1;
  std::string orvaneName;
  std::string libraryName;
  std::string mediaBarcode;
  int alertAction = -1;
  int alertType = -1;
  std::string alertMessage;
  bool saved = true;
  bool sendNeeded = true;

  std::string libraryNameShown() const { return libraryName.empty() ? "Unknown" : libraryName; }
};

// The record's own text fields, as sources of a setter's argument.
enum Field { kOrvaneName, kLibraryName, kMediaBarcode, kAlertMessage, kFieldCount };

// A text accessor's result lies inside the record and ends within `room`
// characters.
void checkField(MMAlertObject& alert, const char* text, std::size_t room,
                const std::string& expected) {
  const char* begin = reinterpret_cast<const char*>(&alert);
  const char* end = begin + sizeof alert;
  FUZZ_CHECK(text >= begin && text < end);
  const std::size_t length = strnlen(text, static_cast<std::size_t>(end - text));
  FUZZ_CHECK(length <= room);
  FUZZ_CHECK_TEXT_EQ(std::string(text, length), expected);
}

void checkAgainst(MMAlertObject& alert, const Model& model) {
  FUZZ_CHECK(alert.getKeldraId() == model.keldraId);
  FUZZ_CHECK(alert.getContextId() == model.contextId);
  FUZZ_CHECK(alert.getOrvaneId() == model.orvaneId);
  FUZZ_CHECK(alert.getLibraryId() == model.libraryId);
  FUZZ_CHECK(alert.getDrivePoolId() == model.drivePoolId);
  FUZZ_CHECK(alert.getDriveId() == model.driveId);
  FUZZ_CHECK(alert.getScratchPoolId() == model.scratchPoolId);
  FUZZ_CHECK(alert.getMediaId() == model.mediaId);
  FUZZ_CHECK(alert.getVolumeId() == model.volumeId);
  FUZZ_CHECK(alert.getAlertAction() == model.alertAction);
  FUZZ_CHECK(alert.getAlertType() == model.alertType);
  FUZZ_CHECK(alert.isSaved() == model.saved);
  FUZZ_CHECK(alert.needSend() == model.sendNeeded);
  checkField(alert, alert.getOrvaneName(), kOrvaneNameRoom, model.orvaneName);
  checkField(alert, alert.getMediaBarcode(), kMediaBarcodeRoom, model.mediaBarcode);
  checkField(alert, alert.getAlertMessage(), kAlertMessageRoom, model.alertMessage);
  if (model.libraryName.empty()) {
    FUZZ_CHECK_TEXT_EQ(alert.getLibraryName(), "Unknown");
  } else {
    checkField(alert, alert.getLibraryName(), kLibraryNameRoom, model.libraryName);
  }
}

// What a text argument is: null, a text of the input, or one of the record's
// own fields as its accessor returns it.
struct TextArgument {
  bool null = false;
  int field = -1;  // a Field, or -1 for a text of the input
  std::string text;
};

TextArgument readTextArgument(fuzzing::ByteReader& input) {
  TextArgument argument;
  const std::uint8_t kind = input.byte();
  if (kind % 8 == 0) {
    argument.null = true;
  } else if (kind % 8 == 1) {
    argument.field = (kind / 8) % kFieldCount;
  } else {
    argument.text = input.text();
  }
  return argument;
}

char* accessor(MMAlertObject& alert, int field) {
  switch (field) {
    case kOrvaneName:
      return alert.getOrvaneName();
    case kLibraryName:
      return alert.getLibraryName();
    case kMediaBarcode:
      return alert.getMediaBarcode();
    default:
      return alert.getAlertMessage();
  }
}

std::string shown(const Model& model, int field) {
  switch (field) {
    case kOrvaneName:
      return model.orvaneName;
    case kLibraryName:
      return model.libraryNameShown();
    case kMediaBarcode:
      return model.mediaBarcode;
    default:
      return model.alertMessage;
  }
}

// Calls the setter of `target` with `argument` on the record, and applies it
// to the model. The orvane name and the message are emptied before they are
// copied, so a field given its own text ends empty; the library name and the
// barcode keep it.
void setText(MMAlertObject& alert, Model& model, int target, const TextArgument& argument, int id,
             bool combined) {
  fuzzing::ExactText given(argument.text);
  char* pointer = argument.null         ? nullptr
                  : argument.field >= 0 ? accessor(alert, argument.field)
                                        : given.get();
  std::string text = argument.field >= 0 ? shown(model, argument.field) : argument.text;
  const bool emptiedFirst = target == kOrvaneName || target == kAlertMessage;
  if (emptiedFirst && argument.field == target) text.clear();

  switch (target) {
    case kOrvaneName:
      if (combined) {
        alert.setOrvaneInfo(id, pointer);
        model.orvaneId = id;
      } else {
        alert.setOrvaneName(pointer);
      }
      model.orvaneName = argument.null ? "" : text.substr(0, kOrvaneNameRoom);
      break;
    case kLibraryName:
      if (combined) {
        alert.setLibraryInfo(id, pointer);
        model.libraryId = id;
      } else {
        alert.setLibraryName(pointer);
      }
      if (!argument.null) model.libraryName = text.substr(0, kLibraryNameRoom);
      break;
    case kMediaBarcode:
      alert.setMediaBarcode(pointer);
      if (!argument.null) model.mediaBarcode = text.substr(0, kMediaBarcodeRoom);
      break;
    default:
      alert.setAlertMessage(pointer);
      model.alertMessage = argument.null ? "" : text.substr(0, kAlertMessageRoom);
      break;
  }
}

// A copy is a whole, independent record: it shows the same values, and
// changing every field of it leaves the original as it was.
void checkCopy(MMAlertObject& alert, const Model& model) {
  std::unique_ptr<MMAlertObject> copy(new MMAlertObject(alert));
  checkAgainst(*copy, model);
  std::string changed(3000, 'c');
  copy->setOrvaneName(&changed[0]);
  copy->setLibraryName(changed.c_str());
  copy->setMediaBarcode(&changed[0]);
  copy->setAlertMessage(&changed[0]);
  copy->setDriveId(model.driveId ^ 1);
  copy->setSend();
  checkAgainst(alert, model);
}

void runOne(fuzzing::ByteReader& input, MMAlertObject& alert, Model& model) {
  const std::uint8_t operation = input.byte() % 21;
  switch (operation) {
    case 0:
      model.keldraId = input.integer<int>();
      alert.setKeldraId(model.keldraId);
      break;
    case 1:
      model.contextId = input.integer<long long>();
      alert.setContextId(model.contextId);
      break;
    case 2:
      model.orvaneId = input.integer<int>();
      alert.setOrvaneId(model.orvaneId);
      break;
    case 3:
      model.libraryId = input.integer<int>();
      alert.setLibraryId(model.libraryId);
      break;
    case 4:
      model.drivePoolId = input.integer<int>();
      alert.setDrivePoolId(model.drivePoolId);
      break;
    case 5:
      model.driveId = input.integer<int>();
      alert.setDriveId(model.driveId);
      break;
    case 6:
      model.scratchPoolId = input.integer<int>();
      alert.setScratchPoolId(model.scratchPoolId);
      break;
    case 7:
      model.mediaId = input.integer<int>();
      alert.setMediaId(model.mediaId);
      break;
    case 8:
      model.volumeId = input.integer<int>();
      alert.setVolumeId(model.volumeId);
      break;
    case 9:
      model.alertAction = input.integer<int>();
      alert.setAlertAction(model.alertAction);
      break;
    case 10:
      model.alertType = input.integer<int>();
      alert.setAlertType(model.alertType);
      break;
    case 11:
    case 12:
    case 13:
    case 14: {
      const TextArgument argument = readTextArgument(input);
      setText(alert, model, operation - 11, argument, 0, false);
      break;
    }
    case 15:
    case 16: {
      const int id = input.integer<int>();
      const TextArgument argument = readTextArgument(input);
      setText(alert, model, operation == 15 ? kOrvaneName : kLibraryName, argument, id, true);
      break;
    }
    case 17:
      alert.setSend();
      model.sendNeeded = false;
      break;
    case 18:
      alert.init();
      model = Model();
      break;
    case 19: {
      const int type = input.integer<int>();
      const int action = input.integer<int>();
      const TextArgument argument = readTextArgument(input);
      const bool saved = (input.byte() & 1) != 0;
      fuzzing::ExactText given(argument.text);
      // A field of the record as the message: the new record is built from it
      // before it replaces the old one.
      const std::string message =
          argument.field >= 0 ? shown(model, argument.field) : argument.text;
      char* pointer = argument.null         ? nullptr
                      : argument.field >= 0 ? accessor(alert, argument.field)
                                            : given.get();
      alert = MMAlertObject(type, action, pointer, saved);
      model = Model();
      model.alertType = type;
      model.alertAction = action;
      model.alertMessage = argument.null ? "" : message.substr(0, kAlertMessageRoom);
      model.saved = saved;
      break;
    }
    default:
      checkCopy(alert, model);
      break;
  }
  checkAgainst(alert, model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::ByteReader input(data, size);
  std::unique_ptr<MMAlertObject> alert(new MMAlertObject());
  Model model;
  checkAgainst(*alert, model);
  while (!input.done()) runOne(input, *alert, model);
  return 0;
}
