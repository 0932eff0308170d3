// high_bit_text_test.cpp: texts whose first byte has its high bit set are texts like any other.
// SPDX-License-Identifier: MIT
//
// UTF-8 names and Latin-1 bytes are not empty, so never replaced by a default.
// `char` is signed on x86-64 and unsigned on PowerPC, so a test of the first
// byte that only holds for one of them shows here.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "MMAlertObject.h"

namespace {

struct TextField {
  const char* name;
  std::function<void(MMAlertObject&, char*)> set;
  std::function<char*(MMAlertObject&)> get;
};

const TextField kFields[] = {
    {"library_name", [](MMAlertObject& a, char* t) { a.setLibraryName(t); },
     [](MMAlertObject& a) { return a.getLibraryName(); }},
    {"library_info", [](MMAlertObject& a, char* t) { a.setLibraryInfo(3, t); },
     [](MMAlertObject& a) { return a.getLibraryName(); }},
    {"orvane_name", [](MMAlertObject& a, char* t) { a.setOrvaneName(t); },
     [](MMAlertObject& a) { return a.getOrvaneName(); }},
    {"orvane_info", [](MMAlertObject& a, char* t) { a.setOrvaneInfo(3, t); },
     [](MMAlertObject& a) { return a.getOrvaneName(); }},
    {"media_barcode", [](MMAlertObject& a, char* t) { a.setMediaBarcode(t); },
     [](MMAlertObject& a) { return a.getMediaBarcode(); }},
    {"alert_message", [](MMAlertObject& a, char* t) { a.setAlertMessage(t); },
     [](MMAlertObject& a) { return a.getAlertMessage(); }},
    {"constructor_message", [](MMAlertObject& a, char* t) { a = MMAlertObject(1, 2, t, true); },
     [](MMAlertObject& a) { return a.getAlertMessage(); }},
};

// Without a printer gtest dumps the case's raw bytes, padding included.
void PrintTo(const TextField& field, std::ostream* os) { *os << field.name; }

class HighBitTextTest : public ::testing::TestWithParam<TextField> {};

TEST_P(HighBitTextTest, IsStoredAndReturnedAsItStands) {
  // The lowest and highest high-bit bytes, and a UTF-8 name ("Évry").
  for (std::string text : {std::string("\x80"), std::string("\xFF"), std::string("\xC3\x89vry")}) {
    MMAlertObject alert;
    GetParam().set(alert, &text[0]);
    char* got = GetParam().get(alert);
    EXPECT_EQ(std::string(got), text)
        << "first byte " << static_cast<int>(static_cast<unsigned char>(text[0]));
    // The field itself, not a shared default.
    EXPECT_GE(got, reinterpret_cast<char*>(&alert));
    EXPECT_LT(got, reinterpret_cast<char*>(&alert) + sizeof alert);
  }
}

INSTANTIATE_TEST_SUITE_P(EachTextField, HighBitTextTest, ::testing::ValuesIn(kFields),
                         [](const ::testing::TestParamInfo<TextField>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
