// MMAlertObject.cpp: the definitions of what MMAlertObject.h declares.
// SPDX-License-Identifier: MIT
#include "MMAlertObject.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace {

// String literals live in read-only storage: a caller that writes through
// the pointer faults at once instead of changing every record's "Unknown".
constexpr const char* kUnknownLibrary = "Unknown";

// Copies `text` into `field`, cut to N - 1 characters, and terminates it.
// memmove, so a text taken from the same field copies correctly.
template <std::size_t N>
void copyText(char (&field)[N], const char* text) {
  const std::size_t length = strnlen(text, N - 1);
  std::memmove(field, text, length);
  field[length] = '\0';
}

}  // namespace

MMAlertObject::MMAlertObject() {
  // The layout that callers were compiled against (x86-64 Linux).
  static_assert(std::is_standard_layout<MMAlertObject>::value, "");
  // Copies are member-wise byte copies. The destructor is user-provided (it is
  // an exported member that callers link to), so the type is not trivially
  // copyable as a whole, and values of it keep the calling convention of such
  // types.
  static_assert(std::is_trivially_copy_assignable<MMAlertObject>::value, "");
  static_assert(offsetof(MMAlertObject, keldraId) == 0, "");
  static_assert(offsetof(MMAlertObject, contextId) == 8, "");
  static_assert(offsetof(MMAlertObject, orvaneId) == 16, "");
  static_assert(offsetof(MMAlertObject, libraryId) == 20, "");
  static_assert(offsetof(MMAlertObject, drivePoolId) == 24, "");
  static_assert(offsetof(MMAlertObject, driveId) == 28, "");
  static_assert(offsetof(MMAlertObject, scratchPoolId) == 32, "");
  static_assert(offsetof(MMAlertObject, mediaId) == 36, "");
  static_assert(offsetof(MMAlertObject, volumeId) == 40, "");
  static_assert(offsetof(MMAlertObject, orvaneName) == 44, "");
  static_assert(offsetof(MMAlertObject, libraryName) == 1068, "");
  static_assert(offsetof(MMAlertObject, mediaBarcode) == 1196, "");
  static_assert(offsetof(MMAlertObject, alertAction) == 1452, "");
  static_assert(offsetof(MMAlertObject, alertType) == 1456, "");
  static_assert(offsetof(MMAlertObject, alertMessage) == 1460, "");
  static_assert(offsetof(MMAlertObject, saved) == 3508, "");
  static_assert(offsetof(MMAlertObject, sendNeeded) == 3509, "");
  static_assert(sizeof(MMAlertObject) == 3512, "");
  init();
}

MMAlertObject::MMAlertObject(int type, int action, char* message, bool isSaved) {
  init();
  setAlertType(type);
  setAlertAction(action);
  setAlertMessage(message);
  saved = isSaved;
}

MMAlertObject::~MMAlertObject() = default;

void MMAlertObject::init() {
  keldraId = -1;
  contextId = -1;
  orvaneId = -1;
  libraryId = -1;
  drivePoolId = -1;
  driveId = -1;
  scratchPoolId = -1;
  mediaId = -1;
  volumeId = -1;
  orvaneName[0] = '\0';
  libraryName[0] = '\0';
  mediaBarcode[0] = '\0';
  alertAction = -1;
  alertType = -1;
  alertMessage[0] = '\0';
  saved = true;
  sendNeeded = true;
}

int MMAlertObject::getKeldraId() { return keldraId; }
long long MMAlertObject::getContextId() { return contextId; }
int MMAlertObject::getOrvaneId() { return orvaneId; }
char* MMAlertObject::getOrvaneName() { return orvaneName; }
int MMAlertObject::getLibraryId() { return libraryId; }
char* MMAlertObject::getLibraryName() {
  // The result stays char* for callers compiled against that signature.
  return libraryName[0] != '\0' ? libraryName : const_cast<char*>(kUnknownLibrary);
}
int MMAlertObject::getDrivePoolId() { return drivePoolId; }
int MMAlertObject::getDriveId() { return driveId; }
int MMAlertObject::getScratchPoolId() { return scratchPoolId; }
int MMAlertObject::getMediaId() { return mediaId; }
char* MMAlertObject::getMediaBarcode() { return mediaBarcode; }
int MMAlertObject::getVolumeId() { return volumeId; }
int MMAlertObject::getAlertAction() { return alertAction; }
int MMAlertObject::getAlertType() { return alertType; }
char* MMAlertObject::getAlertMessage() { return alertMessage; }
bool MMAlertObject::isSaved() { return saved; }
bool MMAlertObject::needSend() { return sendNeeded; }

void MMAlertObject::setKeldraId(int id) { keldraId = id; }
void MMAlertObject::setContextId(long long id) { contextId = id; }
void MMAlertObject::setOrvaneId(int id) { orvaneId = id; }
void MMAlertObject::setLibraryId(int id) { libraryId = id; }
void MMAlertObject::setDrivePoolId(int id) { drivePoolId = id; }
void MMAlertObject::setDriveId(int id) { driveId = id; }
void MMAlertObject::setScratchPoolId(int id) { scratchPoolId = id; }
void MMAlertObject::setMediaId(int id) { mediaId = id; }
void MMAlertObject::setVolumeId(int id) { volumeId = id; }
void MMAlertObject::setAlertAction(int action) { alertAction = action; }
void MMAlertObject::setAlertType(int type) { alertType = type; }

void MMAlertObject::setOrvaneName(char* name) {
  orvaneName[0] = '\0';
  if (name != nullptr) copyText(orvaneName, name);
}

void MMAlertObject::setLibraryName(const char* name) {
  if (name != nullptr) copyText(libraryName, name);
}

void MMAlertObject::setMediaBarcode(char* barcode) {
  if (barcode != nullptr) copyText(mediaBarcode, barcode);
}

void MMAlertObject::setAlertMessage(char* message) {
  std::memset(alertMessage, 0, sizeof alertMessage);
  if (message != nullptr) std::memcpy(alertMessage, message, strnlen(message, sizeof alertMessage - 1));
}

void MMAlertObject::setLibraryInfo(int id, char* name) {
  setLibraryId(id);
  setLibraryName(name);
}

void MMAlertObject::setOrvaneInfo(int id, char* name) {
  setOrvaneId(id);
  setOrvaneName(name);
}

void MMAlertObject::setSend() { sendNeeded = false; }
