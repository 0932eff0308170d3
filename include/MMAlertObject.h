// MMAlertObject: the record of one alert of the media-management layer.
//
// A plain value: no base, nothing virtual, no pointers, every text held in a
// fixed field inside the object, so a copy is a complete, independent alert.
// Identifiers, the context and both codes default to -1, meaning "not set";
// setters store whatever they are given and check nothing.
//
// Texts: every setter keeps its field NUL-terminated within its size. Longer
// texts are cut: the Orvane name at 1023 characters, the library name at 127,
// the barcode at 255 and the message at 2047. A null pointer is never read.
//
// Text accessors return pointers into the object, valid while it lives and
// showing later changes; getLibraryName() returns the shared, read-only
// "Unknown" while the library name is empty.
//
// Exceptions: no operation throws or reports a failure.
//
// Threads: no locking. Several threads may call the accessors of a record
// that none of them changes; a record that one thread changes needs the
// callers' own synchronisation.
#ifndef MMLIB_MMALERTOBJECT_H
#define MMLIB_MMALERTOBJECT_H

#include "MMLibVersion.h"

#ifndef MMLIB_API
#define MMLIB_API __attribute__((visibility("default")))
#endif

class MMLIB_API MMAlertObject {
 public:
  // Every field at its default (see init()).
  MMAlertObject();
  // The defaults, then the type code, the action code (in that order), the
  // message as setAlertMessage() stores it (null: empty, cut at 2047
  // characters) and the saved flag. needSend() starts true.
  MMAlertObject(int type, int action, char* message, bool isSaved);
  // Owns nothing outside the object; does nothing.
  ~MMAlertObject();

  // Resets every field to its default: identifiers, context and codes -1,
  // the four texts empty, isSaved() and needSend() true. The object may be
  // reused after it.
  void init();

  // The identifiers and the context as last stored, -1 when not set.
  int getKeldraId();
  long long getContextId();
  int getOrvaneId();
  // The Orvane name inside the record, possibly empty; never null.
  char* getOrvaneName();
  int getLibraryId();
  // The library name inside the record, or the shared constant "Unknown"
  // while it is empty; never null. "Unknown" is read-only (writing through
  // the pointer faults) and does not follow a later setLibraryName().
  char* getLibraryName();
  // The identifiers as last stored, -1 when not set.
  int getDrivePoolId();
  int getDriveId();
  int getScratchPoolId();
  int getMediaId();
  // The barcode inside the record, possibly empty; never null.
  char* getMediaBarcode();
  int getVolumeId();
  // The codes as last stored, -1 when not set; carried, not interpreted.
  int getAlertAction();
  int getAlertType();
  // The message inside the record, possibly empty; never null.
  char* getAlertMessage();
  // Whether the alert is saved: true unless the four-argument constructor
  // was given false.
  bool isSaved();
  // Whether the alert still has to be sent: true until setSend().
  bool needSend();

  // Store the value as given, negative values and -1 included.
  void setKeldraId(int id);
  void setContextId(long long id);
  void setOrvaneId(int id);
  void setLibraryId(int id);
  void setDrivePoolId(int id);
  void setDriveId(int id);
  void setScratchPoolId(int id);
  void setMediaId(int id);
  void setVolumeId(int id);
  void setAlertAction(int action);
  void setAlertType(int type);
  // Empties the name, then copies `name`, cut at 1023 characters; null
  // leaves it empty. The field is emptied first, so a name taken from this
  // record's own getOrvaneName() is lost.
  void setOrvaneName(char* name);
  // Copies `name`, cut at 127 characters; null leaves the name as it was.
  void setLibraryName(const char* name);
  // Copies `barcode`, cut at 255 characters; null leaves the barcode as it
  // was.
  void setMediaBarcode(char* barcode);
  // Clears the whole field, then copies `message`, cut at 2047 characters;
  // null leaves it empty. As with setOrvaneName(), a message taken from this
  // record's own getAlertMessage() is lost.
  void setAlertMessage(char* message);
  // setLibraryId(id), then setLibraryName(name).
  void setLibraryInfo(int id, char* name);
  // setOrvaneId(id), then setOrvaneName(name).
  void setOrvaneInfo(int id, char* name);
  // The alert no longer has to be sent: needSend() is false until init().
  void setSend();

 private:
  int keldraId;
  long long contextId;
  int orvaneId;
  int libraryId;
  int drivePoolId;
  int driveId;
  int scratchPoolId;
  int mediaId;
  int volumeId;
  char orvaneName[1024];
  char libraryName[128];
  char mediaBarcode[256];
  int alertAction;
  int alertType;
  char alertMessage[2048];
  bool saved;
  bool sendNeeded;
};

#endif  // MMLIB_MMALERTOBJECT_H
