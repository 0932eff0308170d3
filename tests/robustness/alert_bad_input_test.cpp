// alert_bad_input_test.cpp: bad input at every entry point of MMAlertObject that takes one.
// SPDX-License-Identifier: MIT
//
// Null and oversized texts in each text parameter, and the extreme integers.
// Each text must end cut to its field or as the null rule says, every other
// field must keep its value, nothing may be read or written out of bounds (ASan
// watches the exact-size texts and the heap record), and the record must work
// normally afterwards.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "MMAlertObject.h"
#include "bad_texts.h"

namespace {

// Every field of a record as its accessors show it.
struct Snapshot {
  // The declaration order is a contract: of(), the constructor entry and expectUsable() fill this
  // struct by position. A field added or moved here has to change in all three lists, and a swap
  // of two ints would still compile.
  int keldraId, orvaneId, libraryId, drivePoolId, driveId, scratchPoolId, mediaId, volumeId;
  long long contextId;
  int alertAction, alertType;
  // Held as std::string so that a snapshot keeps its own copy of the text and stays valid while
  // the record is changed afterwards.
  std::string orvaneName, libraryName, mediaBarcode, alertMessage;
  bool saved, sendNeeded;

  static Snapshot of(MMAlertObject& a) {
    return {a.getKeldraId(),    a.getOrvaneId(),      a.getLibraryId(),    a.getDrivePoolId(),
            a.getDriveId(),     a.getScratchPoolId(), a.getMediaId(),      a.getVolumeId(),
            a.getContextId(),   a.getAlertAction(),   a.getAlertType(),    a.getOrvaneName(),
            a.getLibraryName(), a.getMediaBarcode(),  a.getAlertMessage(), a.isSaved(),
            a.needSend()};
  }
};

// EXPECT rather than ASSERT, so one run reports each field that differs instead of stopping at the
// first.
void expectSame(const Snapshot& actual, const Snapshot& expected) {
  EXPECT_EQ(actual.keldraId, expected.keldraId);
  EXPECT_EQ(actual.orvaneId, expected.orvaneId);
  EXPECT_EQ(actual.libraryId, expected.libraryId);
  EXPECT_EQ(actual.drivePoolId, expected.drivePoolId);
  EXPECT_EQ(actual.driveId, expected.driveId);
  EXPECT_EQ(actual.scratchPoolId, expected.scratchPoolId);
  EXPECT_EQ(actual.mediaId, expected.mediaId);
  EXPECT_EQ(actual.volumeId, expected.volumeId);
  EXPECT_EQ(actual.contextId, expected.contextId);
  EXPECT_EQ(actual.alertAction, expected.alertAction);
  EXPECT_EQ(actual.alertType, expected.alertType);
  EXPECT_EQ(actual.orvaneName, expected.orvaneName);
  EXPECT_EQ(actual.libraryName, expected.libraryName);
  EXPECT_EQ(actual.mediaBarcode, expected.mediaBarcode);
  EXPECT_EQ(actual.alertMessage, expected.alertMessage);
  EXPECT_EQ(actual.saved, expected.saved);
  EXPECT_EQ(actual.sendNeeded, expected.sendNeeded);
}

// A record with a value of its own in every field, so that a change to any
// field shows.
std::unique_ptr<MMAlertObject> filledRecord() {
  std::unique_ptr<MMAlertObject> alert(new MMAlertObject());
  alert->setKeldraId(1);
  alert->setContextId(2);
  alert->setOrvaneId(3);
  alert->setLibraryId(4);
  alert->setDrivePoolId(5);
  alert->setDriveId(6);
  alert->setScratchPoolId(7);
  alert->setMediaId(8);
  alert->setVolumeId(9);
  alert->setAlertAction(10);
  alert->setAlertType(11);
  // These buffers are gone once the function returns, so the later comparisons rely on the record
  // holding copies of the text.
  std::string h = "H0", b = "B0", m = "M0";
  alert->setOrvaneName(&h[0]);
  alert->setLibraryName("L0");
  alert->setMediaBarcode(&b[0]);
  alert->setAlertMessage(&m[0]);
  alert->setSend();
  return alert;
}

// One text parameter: the call, and how it changes the snapshot of the
// filled record (`text` is what the parameter holds, `null` whether it is
// null).
struct AlertEntry {
  const char* name;
  // Works on an existing record, so the constructor entry fits in by assigning a new object over
  // it.
  std::function<void(MMAlertObject&, char*)> call;
  // Turns the snapshot taken before the call into the expected one. Null has its own flag because
  // null and empty text can lead to different results, as they do for the library name.
  std::function<void(Snapshot&, bool null, const std::string& text)> apply;
};

// The documented bounds of the text fields, their NUL aside.
constexpr std::size_t kOrvaneNameRoom = 1023;
// A text of 128 characters is expected back as its first 127, the NUL taking the remaining byte.
constexpr std::size_t kLibraryNameRoom = 127;
constexpr std::size_t kMediaBarcodeRoom = 255;
constexpr std::size_t kAlertMessageRoom = 2047;

// gtest finds this overload through the argument's namespace and prints the entry's name; without
// it the std::function members would show up as raw bytes.
void PrintTo(const AlertEntry& entry, std::ostream* os) { *os << entry.name; }

// Two null rules are at work: the Orvane name and the alert message become empty, while the
// library name and the media barcode keep what they had.
const AlertEntry kAlertEntries[] = {
    {"setOrvaneName", [](MMAlertObject& a, char* t) { a.setOrvaneName(t); },
     [](Snapshot& s, bool null, const std::string& t) {
       // From the filled record, null turns "H0" into an empty name, and 1024 characters come back
       // as 1023.
       s.orvaneName = null ? "" : t.substr(0, kOrvaneNameRoom);
     }},
    {"setOrvaneInfo", [](MMAlertObject& a, char* t) { a.setOrvaneInfo(INT_MIN, t); },
     [](Snapshot& s, bool null, const std::string& t) {
       // The id is expected to be stored even when the text beside it is null.
       s.orvaneId = INT_MIN;
       s.orvaneName = null ? "" : t.substr(0, kOrvaneNameRoom);
     }},
    {"setLibraryName", [](MMAlertObject& a, char* t) { a.setLibraryName(t); },
     [](Snapshot& s, bool null, const std::string& t) {
       // Null leaves "L0" in place, but an empty text gives "Unknown", the same name a new record
       // starts with.
       if (!null) s.libraryName = t.empty() ? "Unknown" : t.substr(0, kLibraryNameRoom);
     }},
    {"setLibraryInfo", [](MMAlertObject& a, char* t) { a.setLibraryInfo(INT_MAX, t); },
     [](Snapshot& s, bool null, const std::string& t) {
       s.libraryId = INT_MAX;
       if (!null) s.libraryName = t.empty() ? "Unknown" : t.substr(0, kLibraryNameRoom);
     }},
    {"setMediaBarcode", [](MMAlertObject& a, char* t) { a.setMediaBarcode(t); },
     [](Snapshot& s, bool null, const std::string& t) {
       // An empty text does clear the barcode, since substr() of it is empty; only null keeps
       // "B0".
       if (!null) s.mediaBarcode = t.substr(0, kMediaBarcodeRoom);
     }},
    {"setAlertMessage", [](MMAlertObject& a, char* t) { a.setAlertMessage(t); },
     [](Snapshot& s, bool null, const std::string& t) {
       s.alertMessage = null ? "" : t.substr(0, kAlertMessageRoom);
     }},
    // The constructor makes a new record: everything else at its default.
    {"constructor",
     [](MMAlertObject& a, char* t) { a = MMAlertObject(INT_MIN, INT_MAX, t, false); },
     [](Snapshot& s, bool null, const std::string& t) {
       // The whole snapshot is replaced, not edited. The nine -1 values are the eight int ids and
       // the context id; then INT_MAX, the second constructor argument, is the action and INT_MIN,
       // the first, is the type. The false passed last is expected from isSaved().
       s = {-1,      -1,  -1,        -1, -1,
            -1,      -1,  -1,        -1, INT_MAX,
            INT_MIN, "",  "Unknown", "", null ? "" : t.substr(0, kAlertMessageRoom),
            false,   true};
     }},
};

// The record still works: every setter stores, init() resets.
void expectUsable(MMAlertObject& alert) {
  // Values that differ from those in filledRecord(), so a setter that silently did nothing would
  // be noticed.
  std::string h = "H1", b = "B1", m = "M1";
  alert.setOrvaneInfo(21, &h[0]);
  alert.setLibraryInfo(22, const_cast<char*>("L1"));
  alert.setMediaBarcode(&b[0]);
  alert.setAlertMessage(&m[0]);
  EXPECT_STREQ(alert.getOrvaneName(), "H1");
  EXPECT_EQ(alert.getOrvaneId(), 21);
  EXPECT_STREQ(alert.getLibraryName(), "L1");
  EXPECT_EQ(alert.getLibraryId(), 22);
  EXPECT_STREQ(alert.getMediaBarcode(), "B1");
  EXPECT_STREQ(alert.getAlertMessage(), "M1");
  alert.init();
  // Eleven -1 values cover the ids, the context id, the action and the type. The saved flag is
  // expected to be true again, even after the constructor entry left it false.
  expectSame(Snapshot::of(alert),
             {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, "", "Unknown", "", "", true, true});
}

class AlertBadTextTest : public ::testing::Test,
                         public ::testing::WithParamInterface<std::tuple<AlertEntry, BadText>> {};

TEST_P(AlertBadTextTest, CutsOrKeepsTheTextAndTouchesNothingElse) {
  const AlertEntry& entry = std::get<0>(GetParam());
  const BadText& bad = std::get<1>(GetParam());
  const HeapText text(bad, 't');
  std::unique_ptr<MMAlertObject> alert = filledRecord();
  // Taken before the call and then changed only by apply(), so a side effect on another field
  // appears as a mismatch.
  Snapshot expected = Snapshot::of(*alert);
  entry.apply(expected, bad.null, text.str());

  EXPECT_NO_THROW(entry.call(*alert, text.get()));

  // The call receives a plain char*, so its type would not stop a write into the text; the
  // comparison is with a string built afresh from the length.
  EXPECT_EQ(text.str(), std::string(bad.length, 't')) << "the caller's text was changed";
  expectSame(Snapshot::of(*alert), expected);
  // Has to come last, because it overwrites fields and ends with init().
  expectUsable(*alert);
}

// Runs each of the seven entries with each text in kBadTexts. gtest needs the generated case names
// to be unique.
INSTANTIATE_TEST_SUITE_P(EveryTextParameter, AlertBadTextTest,
                         ::testing::Combine(::testing::ValuesIn(kAlertEntries),
                                            ::testing::ValuesIn(kBadTexts)),
                         badTextCaseName<AlertEntry>);

// Every integer setter at both extremes: the value is stored as given and no
// other field moves.
struct IntegerSetter {
  const char* name;
  // Takes long long so that one table can hold int setters and the long long one.
  std::function<void(MMAlertObject&, long long)> set;
  std::function<void(Snapshot&, long long)> apply;
  // The limits of the setter's own parameter type, so the macro's cast to int never changes a
  // value.
  long long smallest, largest;
};

// MMLIB_INT_SETTER(setDriveId, driveId) calls a.setDriveId(), expects the change in s.driveId and
// uses "setDriveId" as the name, so the second argument must be a Snapshot member.
#define MMLIB_INT_SETTER(setter, field)                                                                \
  IntegerSetter {                                                                                      \
#setter,                                                                                           \
        [](MMAlertObject & a,                                                                          \
           long long                                                                                   \
               v) { a.setter(static_cast<int>(v)); },                                                  \
                                                   [](Snapshot & s,                                    \
                                                      long long                                        \
                                                          v) { s.field = static_cast<int>(v); },       \
                                                                                              INT_MIN, \
                                                                                              INT_MAX  \
  }

// setContextId is written out because the macro would narrow its value to int and stop at the int
// limits.
const IntegerSetter kIntegerSetters[] = {
    MMLIB_INT_SETTER(setKeldraId, keldraId),
    MMLIB_INT_SETTER(setOrvaneId, orvaneId),
    MMLIB_INT_SETTER(setLibraryId, libraryId),
    MMLIB_INT_SETTER(setDrivePoolId, drivePoolId),
    MMLIB_INT_SETTER(setDriveId, driveId),
    MMLIB_INT_SETTER(setScratchPoolId, scratchPoolId),
    MMLIB_INT_SETTER(setMediaId, mediaId),
    MMLIB_INT_SETTER(setVolumeId, volumeId),
    MMLIB_INT_SETTER(setAlertAction, alertAction),
    MMLIB_INT_SETTER(setAlertType, alertType),
    {"setContextId", [](MMAlertObject& a, long long v) { a.setContextId(v); },
     [](Snapshot& s, long long v) { s.contextId = v; }, LLONG_MIN, LLONG_MAX},
};

#undef MMLIB_INT_SETTER

TEST(AlertExtremeIntegerTest, EverySetterStoresBothExtremesAndTouchesNothingElse) {
  for (const IntegerSetter& setter : kIntegerSetters) {
    for (long long value : {setter.smallest, setter.largest}) {
      // A fresh record for each of the 22 setter and value pairs: expectUsable() leaves the
      // previous one reset to defaults, where fields share the value -1 and a mix-up between them
      // could go unseen.
      std::unique_ptr<MMAlertObject> alert = filledRecord();
      Snapshot expected = Snapshot::of(*alert);
      setter.apply(expected, value);
      EXPECT_NO_THROW(setter.set(*alert, value));
      // The comparisons fail at the same source lines for each pair, so the trace tells them
      // apart, for example "setDriveId(2147483647)". It holds until the end of this iteration.
      SCOPED_TRACE(std::string(setter.name) + "(" + std::to_string(value) + ")");
      expectSame(Snapshot::of(*alert), expected);
      expectUsable(*alert);
    }
  }
}

}  // namespace
