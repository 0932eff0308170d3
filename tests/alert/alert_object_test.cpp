// alert_object_test.cpp: the alert record: defaults, constructors, copy rules, flags and copies.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "MMAlertObject.h"

namespace {

// Setters such as setAlertMessage() are given a char*, which c_str() does not provide. The text is
// terminated, and the pointer holds only while the string is neither resized nor destroyed.
char* text(std::string& s) { return &s[0]; }

// Apart from expectDefaults() because the four-argument constructor sets type and action but must
// leave these ids at -1.
void expectDefaultIds(MMAlertObject& alert) {
  EXPECT_EQ(alert.getKeldraId(), -1);
  EXPECT_EQ(alert.getContextId(), -1);
  EXPECT_EQ(alert.getOrvaneId(), -1);
  EXPECT_EQ(alert.getLibraryId(), -1);
  EXPECT_EQ(alert.getDrivePoolId(), -1);
  EXPECT_EQ(alert.getDriveId(), -1);
  EXPECT_EQ(alert.getScratchPoolId(), -1);
  EXPECT_EQ(alert.getMediaId(), -1);
  EXPECT_EQ(alert.getVolumeId(), -1);
}

// Serves both a new record and one after init(), so the two must agree. An empty library name
// reads as "Unknown", while the other texts read as empty.
void expectDefaults(MMAlertObject& alert) {
  expectDefaultIds(alert);
  EXPECT_EQ(alert.getAlertAction(), -1);
  EXPECT_EQ(alert.getAlertType(), -1);
  EXPECT_STREQ(alert.getLibraryName(), "Unknown");
  EXPECT_STREQ(alert.getOrvaneName(), "");
  EXPECT_STREQ(alert.getMediaBarcode(), "");
  EXPECT_STREQ(alert.getAlertMessage(), "");
  EXPECT_TRUE(alert.isSaved());
  EXPECT_TRUE(alert.needSend());
}

TEST(AlertObject, StartsAtItsDefaults) {
  MMAlertObject alert;
  expectDefaults(alert);
}

TEST(AlertObject, FourArgumentConstructorTakesTypeFirstThenAction) {
  std::string message = "drive 3 offline";
  // Type and action get different values, 5 and 2, so that swapped parameters would show.
  MMAlertObject alert(5, 2, text(message), false);
  EXPECT_EQ(alert.getAlertType(), 5);
  EXPECT_EQ(alert.getAlertAction(), 2);
  EXPECT_STREQ(alert.getAlertMessage(), "drive 3 offline");
  // A different address shows that the record holds its own copy of the text and does not point
  // into the caller's string.
  EXPECT_NE(alert.getAlertMessage(), message.c_str());
  EXPECT_FALSE(alert.isSaved());
  EXPECT_TRUE(alert.needSend());
  expectDefaultIds(alert);

  MMAlertObject empty(5, 2, nullptr, true);
  EXPECT_STREQ(empty.getAlertMessage(), "");
  EXPECT_TRUE(empty.isSaved());
}

// One setter and getter pair, with the length fed in and the length expected back. The name also
// matters to the test, which tells from its beginning which field the case writes.
struct BoundCase {
  const char* name;
  std::size_t length;
  std::function<void(MMAlertObject&, char*)> set;
  std::function<char*(MMAlertObject&)> get;
  std::size_t kept;
};

// The lengths sit on both sides of each limit: a message of 2047 characters is kept whole, and one
// of 2048 loses its last, which leaves room for the terminator. The combined setters have cases of
// their own, as they must cut where the plain ones do.
const BoundCase kBounds[] = {
    {"message_2047", 2047, [](MMAlertObject& a, char* t) { a.setAlertMessage(t); },
     [](MMAlertObject& a) { return a.getAlertMessage(); }, 2047},
    {"message_2048", 2048, [](MMAlertObject& a, char* t) { a.setAlertMessage(t); },
     [](MMAlertObject& a) { return a.getAlertMessage(); }, 2047},
    {"message_3000", 3000, [](MMAlertObject& a, char* t) { a.setAlertMessage(t); },
     [](MMAlertObject& a) { return a.getAlertMessage(); }, 2047},
    {"orvane_1023", 1023, [](MMAlertObject& a, char* t) { a.setOrvaneName(t); },
     [](MMAlertObject& a) { return a.getOrvaneName(); }, 1023},
    {"orvane_5000", 5000, [](MMAlertObject& a, char* t) { a.setOrvaneName(t); },
     [](MMAlertObject& a) { return a.getOrvaneName(); }, 1023},
    {"library_127", 127, [](MMAlertObject& a, char* t) { a.setLibraryName(t); },
     [](MMAlertObject& a) { return a.getLibraryName(); }, 127},
    {"library_128", 128, [](MMAlertObject& a, char* t) { a.setLibraryName(t); },
     [](MMAlertObject& a) { return a.getLibraryName(); }, 127},
    {"library_info_1000", 1000, [](MMAlertObject& a, char* t) { a.setLibraryInfo(1, t); },
     [](MMAlertObject& a) { return a.getLibraryName(); }, 127},
    {"orvane_info_1024", 1024, [](MMAlertObject& a, char* t) { a.setOrvaneInfo(1, t); },
     [](MMAlertObject& a) { return a.getOrvaneName(); }, 1023},
    {"barcode_255", 255, [](MMAlertObject& a, char* t) { a.setMediaBarcode(t); },
     [](MMAlertObject& a) { return a.getMediaBarcode(); }, 255},
    {"barcode_256", 256, [](MMAlertObject& a, char* t) { a.setMediaBarcode(t); },
     [](MMAlertObject& a) { return a.getMediaBarcode(); }, 255},
};

class TextBoundTest : public ::testing::TestWithParam<BoundCase> {};

// Every other field is set to a marker first; a text that overruns its field
// would change a neighbour.
TEST_P(TextBoundTest, KeepsAtMostTheFieldAndLeavesTheNeighboursIntact) {
  MMAlertObject alert;
  std::string orvane = "ORV", library = "LIB", barcode = "BAR", message = "MSG";
  alert.setOrvaneName(text(orvane));
  alert.setLibraryName(library.c_str());
  alert.setMediaBarcode(text(barcode));
  alert.setAlertMessage(text(message));
  alert.setAlertAction(11);
  alert.setAlertType(12);
  alert.setVolumeId(13);

  // The first character differs from the rest, so a text kept from the wrong end would show. For
  // message_2048 the expected result is an A and 2046 x's.
  std::string input(GetParam().length, 'x');
  input[0] = 'A';
  GetParam().set(alert, text(input));
  EXPECT_EQ(std::string(GetParam().get(alert)), input.substr(0, GetParam().kept));

  const std::string name = GetParam().name;
  // True unless the case name begins with the field: rfind() from position 0 can match only there.
  // So library_info_1000 skips the library check and still compares the other three texts.
  auto untouched = [&](const char* field) { return name.rfind(field, 0) != 0; };
  if (untouched("orvane")) {
    EXPECT_STREQ(alert.getOrvaneName(), "ORV");
  }
  if (untouched("library")) {
    EXPECT_STREQ(alert.getLibraryName(), "LIB");
  }
  if (untouched("barcode")) {
    EXPECT_STREQ(alert.getMediaBarcode(), "BAR");
  }
  if (untouched("message")) {
    EXPECT_STREQ(alert.getAlertMessage(), "MSG");
  }
  EXPECT_EQ(alert.getAlertAction(), 11);
  EXPECT_EQ(alert.getAlertType(), 12);
  EXPECT_EQ(alert.getVolumeId(), 13);
  EXPECT_TRUE(alert.isSaved());
  EXPECT_TRUE(alert.needSend());
}

// Case names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lengths, TextBoundTest, ::testing::ValuesIn(kBounds),
    [](const ::testing::TestParamInfo<BoundCase>& test) { return std::string(test.param.name); });

TEST(AlertObject, AShorterMessageLeavesNothingOfTheLongerOneBehind) {
  MMAlertObject alert;
  std::string longer(3000, 'L'), shorter = "S";
  alert.setAlertMessage(text(longer));
  alert.setAlertMessage(text(shorter));
  const char* field = alert.getAlertMessage();
  EXPECT_STREQ(field, "S");
  // Reads on to the end of the 2048 bytes, so a setter that only terminated the new text would
  // fail here: the old L's would remain from index 2 on.
  for (std::size_t i = 1; i < 2048; ++i) ASSERT_EQ(field[i], '\0') << i;
}

struct NullCase {
  const char* name;
  std::function<void(MMAlertObject&, char*)> set;
  std::function<char*(MMAlertObject&)> get;
  const char* afterNull;  // "" or the earlier text
};

// Null has two meanings here: the message and the orvane name are emptied, while the library name
// and the barcode keep what they had. The combined setters follow the rule of their field.
const NullCase kNulls[] = {
    {"message_empties", [](MMAlertObject& a, char* t) { a.setAlertMessage(t); },
     [](MMAlertObject& a) { return a.getAlertMessage(); }, ""},
    {"orvane_empties", [](MMAlertObject& a, char* t) { a.setOrvaneName(t); },
     [](MMAlertObject& a) { return a.getOrvaneName(); }, ""},
    {"orvane_info_empties", [](MMAlertObject& a, char* t) { a.setOrvaneInfo(7, t); },
     [](MMAlertObject& a) { return a.getOrvaneName(); }, ""},
    {"library_keeps", [](MMAlertObject& a, char* t) { a.setLibraryName(t); },
     [](MMAlertObject& a) { return a.getLibraryName(); }, "T1"},
    {"library_info_keeps", [](MMAlertObject& a, char* t) { a.setLibraryInfo(7, t); },
     [](MMAlertObject& a) { return a.getLibraryName(); }, "T1"},
    {"barcode_keeps", [](MMAlertObject& a, char* t) { a.setMediaBarcode(t); },
     [](MMAlertObject& a) { return a.getMediaBarcode(); }, "T1"},
};

class NullTextTest : public ::testing::TestWithParam<NullCase> {};

TEST_P(NullTextTest, EmptiesOrKeepsTheFieldAsTheSetterPromises) {
  MMAlertObject alert;
  std::string first = "T1";
  GetParam().set(alert, text(first));
  // Shows that the setter works before null is tried; otherwise a field that was empty all along
  // would pass the cases that expect it emptied.
  EXPECT_STREQ(GetParam().get(alert), "T1");
  GetParam().set(alert, nullptr);
  EXPECT_STREQ(GetParam().get(alert), GetParam().afterNull);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, NullTextTest, ::testing::ValuesIn(kNulls),
    [](const ::testing::TestParamInfo<NullCase>& test) { return std::string(test.param.name); });

TEST(AlertObject, CombinedSettersStoreTheIdEvenWithANullName) {
  MMAlertObject alert;
  std::string name = "L1";
  alert.setLibraryName(name.c_str());
  alert.setOrvaneName(text(name));
  alert.setLibraryInfo(7, nullptr);
  alert.setOrvaneInfo(8, nullptr);
  EXPECT_EQ(alert.getLibraryId(), 7);
  EXPECT_STREQ(alert.getLibraryName(), "L1");
  EXPECT_EQ(alert.getOrvaneId(), 8);
  EXPECT_STREQ(alert.getOrvaneName(), "");
}

TEST(AlertObject, UnknownStandsOnlyForAnEmptyLibraryNameAndIsShared) {
  MMAlertObject first, second;
  char* unknown = first.getLibraryName();
  EXPECT_STREQ(unknown, "Unknown");
  // Compares addresses, not texts: two records without a library name hand out the same shared
  // text.
  EXPECT_EQ(second.getLibraryName(), unknown);

  first.setLibraryName("L1");
  EXPECT_STREQ(first.getLibraryName(), "L1");
  EXPECT_STREQ(unknown, "Unknown");  // does not follow the later name
  EXPECT_EQ(second.getLibraryName(), unknown);

  first.setLibraryName("");
  // Setting an empty name brings back the shared text at the same address, whereas the single
  // space below counts as a name.
  EXPECT_EQ(first.getLibraryName(), unknown);
  first.setLibraryName(" ");
  EXPECT_STREQ(first.getLibraryName(), " ");
}

TEST(AlertObjectDeathTest, WritingThroughTheSharedUnknownFaults) {
  MMAlertObject alert;
  char* unknown = alert.getLibraryName();
  // The statement runs in a child process, so the fault does not end this test. If the write
  // succeeded, the child would exit with 0, which EXPECT_DEATH counts as a failure.
  EXPECT_DEATH(
      {
        unknown[0] = 'X';
        // Only reached if the write went through.
        std::fprintf(stderr, "wrote %s\n", unknown);
        std::exit(0);
      },
      "");
  EXPECT_STREQ(MMAlertObject().getLibraryName(), "Unknown");
}

TEST(AlertObject, FieldPointersFollowLaterChanges) {
  MMAlertObject alert;
  // These point into the record itself, so they are taken once, before the fields are set, and
  // must show the later texts.
  char* orvane = alert.getOrvaneName();
  char* barcode = alert.getMediaBarcode();
  char* message = alert.getAlertMessage();
  std::string h1 = "H1", b1 = "B1", m1 = "M1";
  alert.setOrvaneName(text(h1));
  alert.setMediaBarcode(text(b1));
  alert.setAlertMessage(text(m1));
  EXPECT_STREQ(orvane, "H1");
  EXPECT_STREQ(barcode, "B1");
  EXPECT_STREQ(message, "M1");
  alert.setLibraryName("L1");
  // Taken only after a name is set; before that the getter returns the shared "Unknown", which
  // does not follow the record.
  char* library = alert.getLibraryName();
  alert.setLibraryName("L2");
  EXPECT_STREQ(library, "L2");
}

TEST(AlertObject, SettersStoreWhatTheyAreGiven) {
  MMAlertObject alert;
  const struct {
    std::function<void(int)> set;
    std::function<int()> get;
  } fields[] = {
      {[&](int v) { alert.setKeldraId(v); }, [&] { return alert.getKeldraId(); }},
      {[&](int v) { alert.setOrvaneId(v); }, [&] { return alert.getOrvaneId(); }},
      {[&](int v) { alert.setLibraryId(v); }, [&] { return alert.getLibraryId(); }},
      {[&](int v) { alert.setDrivePoolId(v); }, [&] { return alert.getDrivePoolId(); }},
      {[&](int v) { alert.setDriveId(v); }, [&] { return alert.getDriveId(); }},
      {[&](int v) { alert.setScratchPoolId(v); }, [&] { return alert.getScratchPoolId(); }},
      {[&](int v) { alert.setMediaId(v); }, [&] { return alert.getMediaId(); }},
      {[&](int v) { alert.setVolumeId(v); }, [&] { return alert.getVolumeId(); }},
      {[&](int v) { alert.setAlertAction(v); }, [&] { return alert.getAlertAction(); }},
      {[&](int v) { alert.setAlertType(v); }, [&] { return alert.getAlertType(); }},
  };
  // value ^ i gives each field its own value without overflow.
  const int count = static_cast<int>(sizeof fields / sizeof fields[0]);
  // With 42 the fields get 42, 43, 40, 41, 46 and so on. All are set before any is read, so a
  // setter that writes into another's field is caught.
  for (int value : {-7, -1, 0, 42, INT_MIN, INT_MAX}) {
    for (int i = 0; i < count; ++i) fields[i].set(value ^ i);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(fields[i].get(), value ^ i) << "field " << i << ", value " << value;
    }
  }
  // The context id is wider than the int fields, so it stays out of the table; 1LL << 40 would
  // become 0 if it were cut to 32 bits.
  for (long long context : {1LL << 40, LLONG_MIN, LLONG_MAX, -1LL}) {
    alert.setContextId(context);
    EXPECT_EQ(alert.getContextId(), context);
  }
}

TEST(AlertObject, SetSendAndInit) {
  std::string message = "M";
  MMAlertObject alert(1, 2, text(message), false);
  alert.setSend();
  EXPECT_FALSE(alert.needSend());
  // A second call changes nothing: setSend() clears the need to send and does not toggle it.
  alert.setSend();
  EXPECT_FALSE(alert.needSend());
  alert.setLibraryInfo(3, text(message));
  alert.setOrvaneInfo(4, text(message));
  alert.setMediaBarcode(text(message));
  alert.setKeldraId(5);
  alert.setContextId(6);
  alert.setDrivePoolId(7);
  alert.setDriveId(8);
  alert.setScratchPoolId(9);
  alert.setMediaId(10);
  alert.setVolumeId(11);
  // By now every value that expectDefaults() checks has been moved away from its default, the
  // saved flag by the constructor, so a field that init() misses would fail.
  alert.init();
  expectDefaults(alert);
}

TEST(AlertObject, ACopyIsIndependentOfItsOriginal) {
  MMAlertObject original;
  std::string h = "H1", b = "B1", m = "M1";
  original.setOrvaneInfo(1, text(h));
  original.setLibraryName("L1");
  original.setMediaBarcode(text(b));
  original.setAlertMessage(text(m));
  original.setDriveId(4);

  MMAlertObject copy = original;
  std::string h2 = "H2", b2 = "B2", m2 = "M2";
  // Changed only after the copy is made, so a buffer shared by the two would show the new text in
  // the copy.
  original.setOrvaneName(text(h2));
  original.setLibraryName("L2");
  original.setMediaBarcode(text(b2));
  original.setAlertMessage(text(m2));
  original.setDriveId(5);
  original.setSend();

  EXPECT_STREQ(copy.getOrvaneName(), "H1");
  EXPECT_STREQ(copy.getLibraryName(), "L1");
  EXPECT_STREQ(copy.getMediaBarcode(), "B1");
  EXPECT_STREQ(copy.getAlertMessage(), "M1");
  EXPECT_EQ(copy.getOrvaneId(), 1);
  EXPECT_EQ(copy.getDriveId(), 4);
  EXPECT_TRUE(copy.needSend());
  EXPECT_NE(copy.getAlertMessage(), original.getAlertMessage());
}

}  // namespace
