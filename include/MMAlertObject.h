// MMAlertObject: the record of one alert of the media-management layer.
//
// A plain value: no base, nothing virtual, no pointers, every text held in a
// fixed field inside the object, so a copy is a complete, independent alert.
// Identifiers, the context and both codes default to -1, meaning "not set";
// setters store whatever they are given.
//
// Texts: every setter keeps its field NUL-terminated within its size. Longer
// texts are cut: the Orvane name at 1023 characters, the library name at 127,
// the barcode at 255 and the message at 2047. A null pointer is never read:
// setOrvaneName and setAlertMessage then leave their field empty,
// setLibraryName and setMediaBarcode leave it as it was.
//
// Text accessors return pointers into the object, valid while it lives and
// showing later changes; getLibraryName() returns the shared, read-only
// "Unknown" while the library name is empty. Nothing throws.
//
// Threads: no locking; a record shared between threads needs the callers' own
// synchronisation.
#ifndef MMLIB_MMALERTOBJECT_H
#define MMLIB_MMALERTOBJECT_H

#ifndef MMLIB_API
#define MMLIB_API __attribute__((visibility("default")))
#endif

class MMLIB_API MMAlertObject {
 public:
  // Every field at its default; saved and sendNeeded true.
  MMAlertObject();
  // The defaults, then the type code, the action code (in that order), the
  // message (null: empty) and the saved flag.
  MMAlertObject(int type, int action, char* message, bool isSaved);
  ~MMAlertObject();

  // Resets every field to its default; the object may be reused.
  void init();

  int getKeldraId();
  long long getContextId();
  int getOrvaneId();
  char* getOrvaneName();
  int getLibraryId();
  // The library name, or the shared constant "Unknown" when it is empty. That
  // text is read-only: writing through the pointer faults.
  char* getLibraryName();
  int getDrivePoolId();
  int getDriveId();
  int getScratchPoolId();
  int getMediaId();
  char* getMediaBarcode();
  int getVolumeId();
  int getAlertAction();
  int getAlertType();
  char* getAlertMessage();
  bool isSaved();
  bool needSend();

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
  // Empties the name, then copies `name` (null: stays empty).
  void setOrvaneName(char* name);
  // Copies `name`; null leaves the name as it was.
  void setLibraryName(const char* name);
  // Copies `barcode`; null leaves the barcode as it was.
  void setMediaBarcode(char* barcode);
  // Clears the whole field, then copies `message` (null: stays empty).
  void setAlertMessage(char* message);
  void setLibraryInfo(int id, char* name);
  void setOrvaneInfo(int id, char* name);
  // The alert no longer has to be sent; only init() undoes it.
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
