// MMAlertObject.h: MMAlertObject, the record of one alert of the media-management layer.
// SPDX-License-Identifier: MIT
/// @file MMAlertObject.h
/// @brief MMAlertObject, the record of one alert of the media-management
/// layer.
///
/// Language: C++98 and every later standard, as MMDebug.h.
#ifndef MMLIB_MMALERTOBJECT_H
#define MMLIB_MMALERTOBJECT_H

#include "MMLibExport.h"
#include "MMLibVersion.h"

/// @brief The record of one alert: what it concerns, its codes, its message
/// and whether it is saved and still has to be sent.
///
/// A plain value: no base, nothing virtual, no pointers, every text held in a
/// fixed field inside the object, so a copy is a complete, independent alert.
/// Identifiers, the context and both codes default to -1, meaning "not set";
/// setters store whatever they are given and check nothing.
///
/// - **Texts**: every setter keeps its field NUL-terminated within its size.
///   Longer texts are cut: the Orvane name at 1023 characters, the library
///   name at 127, the barcode at 255 and the message at 2047. A null pointer
///   is never read.
/// - **Text accessors** return pointers into the object, valid while it lives
///   and showing later changes; getLibraryName() returns the shared,
///   read-only "Unknown" while the library name is empty.
/// - **Exceptions**: no operation throws or reports a failure.
/// - **Threads**: no locking. Several threads may call the accessors of a
///   record that none of them changes; a record that one thread changes needs
///   the callers' own synchronisation.
///
/// The accessors are not `const` and some text parameters are `char*`, as
/// the binary interface has them.
class MMLIB_API MMAlertObject {
 public:
  /// Every field at its default (see init()).
  MMAlertObject();
  /// @brief The defaults, then the type code, the action code, the message and
  /// the saved flag; needSend() starts true.
  /// @param type    the type code
  /// @param action  the action code
  /// @param message stored as setAlertMessage() stores it (null: empty, cut
  ///        at 2047 characters)
  /// @param isSaved what isSaved() answers
  MMAlertObject(int type, int action, char* message, bool isSaved);
  /// Owns nothing outside the object; does nothing.
  ~MMAlertObject();

  /// Resets every field to its default: identifiers, context and codes -1,
  /// the four texts empty, isSaved() and needSend() true. The object may be
  /// reused after it.
  void init();

  /// @brief The Keldra's identifier. @return as last stored, -1 when not set
  int getKeldraId();
  /// @brief The context's 64-bit identifier. @return as last stored, -1 when
  /// not set
  long long getContextId();
  /// @brief The Orvane's identifier. @return as last stored, -1 when not set
  int getOrvaneId();

  /// @brief The Orvane name.
  /// @return the name inside the record, possibly empty; never null
  char* getOrvaneName();
  /// @brief The library's identifier. @return as last stored, -1 when not set
  int getLibraryId();
  /// @brief The library name, or "Unknown" while it is empty.
  ///
  /// "Unknown" is a shared constant: read-only (writing through the pointer
  /// faults), and it does not follow a later setLibraryName().
  /// @return the name inside the record, or the shared "Unknown"; never null
  char* getLibraryName();

  /// @brief The drive pool's identifier. @return as last stored, -1 when not
  /// set
  int getDrivePoolId();
  /// @brief The drive's identifier. @return as last stored, -1 when not set
  int getDriveId();
  /// @brief The scratch pool's identifier. @return as last stored, -1 when
  /// not set
  int getScratchPoolId();
  /// @brief The medium's identifier. @return as last stored, -1 when not set
  int getMediaId();

  /// @brief The medium's barcode.
  /// @return the barcode inside the record, possibly empty; never null
  char* getMediaBarcode();
  /// @brief The volume's identifier. @return as last stored, -1 when not set
  int getVolumeId();
  /// @brief The action code, carried, not interpreted.
  /// @return as last stored, -1 when not set
  int getAlertAction();
  /// @brief The type code, carried, not interpreted.
  /// @return as last stored, -1 when not set
  int getAlertType();
  /// @brief The message.
  /// @return the message inside the record, possibly empty; never null
  char* getAlertMessage();
  /// @brief Whether the alert is saved.
  /// @return true unless the four-argument constructor was given false
  bool isSaved();
  /// @brief Whether the alert still has to be sent.
  /// @return true until setSend(), and again after init()
  bool needSend();

  /// @brief Stores the Keldra's identifier as given (-1 included).
  /// @param id the identifier
  void setKeldraId(int id);
  /// @brief Stores the context's identifier as given, all 64 bits.
  /// @param id the identifier
  void setContextId(long long id);
  /// @brief Stores the Orvane's identifier as given.
  /// @param id the identifier
  void setOrvaneId(int id);
  /// @brief Stores the library's identifier as given.
  /// @param id the identifier
  void setLibraryId(int id);
  /// @brief Stores the drive pool's identifier as given.
  /// @param id the identifier
  void setDrivePoolId(int id);
  /// @brief Stores the drive's identifier as given, negative values included.
  /// @param id the identifier
  void setDriveId(int id);
  /// @brief Stores the scratch pool's identifier as given.
  /// @param id the identifier
  void setScratchPoolId(int id);
  /// @brief Stores the medium's identifier as given.
  /// @param id the identifier
  void setMediaId(int id);
  /// @brief Stores the volume's identifier as given.
  /// @param id the identifier
  void setVolumeId(int id);
  /// @brief Stores the action code as given.
  /// @param action the code
  void setAlertAction(int action);
  /// @brief Stores the type code as given.
  /// @param type the code
  void setAlertType(int type);
  /// @brief Empties the Orvane name, then copies `name`, cut at 1023
  /// characters.
  ///
  /// The field is emptied first, so a name taken from this record's own
  /// getOrvaneName() is lost.
  /// @param name the new name; null leaves the name empty
  void setOrvaneName(char* name);
  /// @brief Copies `name`, cut at 127 characters.
  /// @param name the new name; null leaves the name as it was
  void setLibraryName(const char* name);
  /// @brief Copies `barcode`, cut at 255 characters.
  /// @param barcode the new barcode; null leaves the barcode as it was
  void setMediaBarcode(char* barcode);
  /// @brief Clears the whole message field, then copies `message`, cut at
  /// 2047 characters.
  ///
  /// As with setOrvaneName(), a message taken from this record's own
  /// getAlertMessage() is lost.
  /// @param message the new message; null leaves the message empty
  void setAlertMessage(char* message);
  /// @brief setLibraryId(id), then setLibraryName(name).
  /// @param id   the library's identifier
  /// @param name the library's name; null leaves the name as it was
  void setLibraryInfo(int id, char* name);
  /// @brief setOrvaneId(id), then setOrvaneName(name).
  /// @param id   the Orvane's identifier
  /// @param name the Orvane's name; null leaves the name empty
  void setOrvaneInfo(int id, char* name);
  /// The alert no longer has to be sent: needSend() is false until init().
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
