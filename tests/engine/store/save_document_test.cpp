// The save document: what goes out comes back exactly, every kind of damage is named by
// its first problem, and replacing the store is all or nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/store/save_document.h"
#include "engine/store/save_transfer.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

std::vector<StoreEntry> sample() {
  return {
      {"a_text", ValueKind::String, std::string("tea \"hot\"\\ \n\ttab \x01 ไทย 中文 🙏")},
      {"an_empty_text", ValueKind::String, std::string()},
      {"int_low", ValueKind::Int, std::numeric_limits<int32_t>::min()},
      {"int_high", ValueKind::Int, std::numeric_limits<int32_t>::max()},
      {"float_tenth", ValueKind::Float, 0.1f},
      {"float_tiny", ValueKind::Float, std::numeric_limits<float>::denorm_min()},
      {"float_big", ValueKind::Float, std::numeric_limits<float>::max()},
      {"float_negative_zero", ValueKind::Float, -0.0f},
  };
}

TEST(SaveDocument, WhatIsWrittenReadsBackExactly) {
  const std::string text = writeSaveDocument(sample(), 1767225600);
  SaveDocumentRead read = readSaveDocument(text, {});
  // An assertion, because the lines below dereference the optional; the reader's problem is
  // printed when there is no document.
  ASSERT_TRUE(read.document) << read.problem;
  EXPECT_EQ(read.document->version, kSaveFormatVersion);
  EXPECT_EQ(read.document->writtenAt, 1767225600);
  const std::vector<StoreEntry> want = sample();
  // The loop indexes both lists by the same i, so a difference in length has to end the test here.
  ASSERT_EQ(read.document->entries.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const StoreEntry& got = read.document->entries[i];
    EXPECT_EQ(got.key, want[i].key);
    EXPECT_EQ(got.kind, want[i].kind) << got.key;
    // Float equality holds between -0.0f and 0.0f, so comparing values alone would accept a lost
    // sign. For float_negative_zero the signbit check is the one that can fail.
    if (got.kind == ValueKind::Float) {
      // Bit for bit: the same float, the sign of zero included.
      EXPECT_EQ(std::signbit(std::get<float>(got.value)),
                std::signbit(std::get<float>(want[i].value)));
      EXPECT_EQ(std::get<float>(got.value), std::get<float>(want[i].value)) << got.key;
    } else {
      EXPECT_EQ(got.value, want[i].value) << got.key;
    }
  }
}

// JSON has no way to write a NaN, so the writer puts null in its place. Reading with empty rules
// shows that the reader itself takes null for a float and turns it back into a NaN; refusing it is
// left to the rules a caller passes.
TEST(SaveDocument, ANaNGoesOutAsNullAndComesBackForTheRulesToJudge) {
  const std::string text =
      writeSaveDocument({{"odd", ValueKind::Float, std::numeric_limits<float>::quiet_NaN()}}, 0);
  EXPECT_NE(text.find("\"value\": null"), std::string::npos);
  SaveDocumentRead read = readSaveDocument(text, {});
  ASSERT_TRUE(read.document);
  // A NaN is unequal even to itself, so isnan takes the place of an equality check.
  EXPECT_TRUE(std::isnan(std::get<float>(read.document->entries[0].value)));
}

TEST(SaveDocument, TheFirstProblemIsNamed) {
  const std::string head = "{\"format\": \"kovaluna-save\", \"version\": 1, \"keys\": [\n";
  auto doc = [&](const std::string& entries) { return head + entries + "\n]}"; };
  // The problem is a fragment looked up inside the reader's message, so wording around it may
  // change without breaking a case.
  struct Case {
    std::string text;
    const char* problem;
  };
  // Several cases hold two faults and so fix the order of the checks. A missing or fractional
  // version is reported although the key list is also empty, and forty nested arrays are reported
  // for their depth, not for lacking an object at the top. The numbers lie just past a limit:
  // 2147483648 is one above the largest int32, and 1e39 exceeds the largest float, about 3.4e38.
  const Case cases[] = {
      {"", "the file is empty"},
      {"\xff\xfe{}", "not UTF-8"},
      {"[1, 2]", "not a save document"},
      {"{\"format\": \"kovaluna-save\"", "not valid JSON (line 1: expected ',' or '}')"},
      {"{\"format\": \"kovaluna-save\", \"version\": 1, \"keys\": []}",
       "list of \"keys\" is empty"},
      {"{\"format\": \"kovaluna-save\", \"keys\": []}", "has no \"version\""},
      {"{\"format\": \"kovaluna-save\", \"version\": 1.5, \"keys\": []}",
       "is not a version number"},
      {doc("{\"key\": \"a\", \"kind\": \"int\", \"value\": 1},\n{\"key\": \"a\", \"kind\": "
           "\"int\", "
           "\"value\": 2}"),
       "line 3: the key \"a\" comes twice"},
      {doc("{\"key\": \"a\", \"kind\": \"int\", \"value\": 2147483648}"),
       "outside 32-bit integers"},
      {doc("{\"key\": \"a\", \"kind\": \"int\", \"value\": 2.5}"), "not a whole number"},
      {doc("{\"key\": \"a\", \"kind\": \"float\", \"value\": 1e39}"), "outside 32-bit floats"},
      {doc("{\"key\": \"a\", \"kind\": \"float\", \"value\": \"1\"}"),
       "the float \"a\" holds text"},
      {doc("{\"key\": \"a\", \"kind\": \"blob\", \"value\": 1}"), "the unknown kind \"blob\""},
      {doc("{\"key\": \"a\", \"kind\": \"int\"}"), "has no \"value\""},
      {doc("{\"key\": \"\", \"kind\": \"int\", \"value\": 1}"), "an entry has no \"key\""},
      {doc("{\"key\": \"a\", \"kind\": \"int\", \"value\": 1, \"extra\": 0}"), "other fields"},
      {doc("{\"key\": \"a\", \"kind\": \"string\", \"value\": \"\\ud800\"}"), "surrogate"},
      {doc("{\"key\": \"a\", \"kind\": \"string\", \"value\": \"unclosed}"), "runs past the end"},
      {std::string(40, '[') + std::string(40, ']'), "nests deeper"},
  };
  for (const Case& c : cases) {
    SaveDocumentRead read = readSaveDocument(c.text, {});
    EXPECT_FALSE(read.document) << c.text;
    EXPECT_NE(read.problem.find(c.problem), std::string::npos)
        << "for " << c.text << "\n got: " << read.problem;
  }
}

TEST(SaveDocument, TheCallersRulesSpeakForEachEntryInOrder) {
  const std::string text = writeSaveDocument(sample(), 0);
  int seen = 0;
  SaveDocumentRead read =
      readSaveDocument(text, [&](const StoreEntry& e) -> std::optional<std::string> {
        ++seen;
        if (e.key == "int_high") return "no " + e.key + " here";
        // An empty optional lets the entry pass. A string refuses it, and the reader puts that
        // text behind the entry's line number.
        return std::nullopt;
      });
  EXPECT_FALSE(read.document);
  EXPECT_EQ(seen, 4) << "stops at the first entry the rules refuse";
  EXPECT_NE(read.problem.find("line 10: no int_high here"), std::string::npos) << read.problem;
}

TEST(SaveTransfer, ReplacingTheStoreIsAllOrNothingAndLasts) {
  test::TempDir dir;
  Log log(false);
  {
    // The store lives in this inner scope so that it is destroyed before the folder is opened
    // again. The checks after the scope then read what reached the disk, not what the first store
    // held in memory.
    auto store = PreferencesStore::open(dir.path(), log);
    ASSERT_TRUE(store);
    store->setInt("old_only", 1);
    store->setString("both", "old");
    {
      // Never inside an operation: the operation's own writes would be swept away.
      auto tx = store->transaction();
      EXPECT_FALSE(store->replaceAll({{"new", ValueKind::Int, int32_t{5}}}));
      tx.commit();
    }
    // Still old_only and both: the refused call removed nothing and added nothing, and committing
    // the operation did not bring its entry in later.
    EXPECT_EQ(store->size(), 2u);
    // One key is overwritten, one is dropped and one is new, so a replacement that merely merged
    // would leave old_only behind and fail.
    ASSERT_TRUE(store->replaceAll(
        {{"both", ValueKind::String, std::string("new")}, {"new_only", ValueKind::Float, 2.5f}}));
    EXPECT_FALSE(store->hasKey("old_only"));
    EXPECT_EQ(store->getString("both"), "new");
  }
  auto again = PreferencesStore::open(dir.path(), log);
  ASSERT_TRUE(again);
  ASSERT_EQ(again->size(), 2u);
  EXPECT_EQ(again->getString("both"), "new");
  EXPECT_EQ(again->getFloat("new_only"), 2.5f);
}

TEST(SaveTransfer, ARefusedImportMakesNoBackupAndAGoodOneDoes) {
  test::TempDir dir;
  Log log(false);
  auto store = PreferencesStore::open(dir.path(), log);
  ASSERT_TRUE(store);
  store->setInt("kept", 7);
  const std::filesystem::path file = dir.path() / "in.json";
  SaveTransfer out = exportSave(*store, file, 0);
  ASSERT_TRUE(out.ok) << out.problem;
  EXPECT_EQ(out.keys, 1u);
  // The file holds 7 and the store now holds 8, so the value tells afterwards whether an import
  // took effect.
  store->setInt("kept", 8);
  SaveTransfer refused = importSave(
      *store, file, [](const StoreEntry&) { return std::optional<std::string>("not today"); });
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(store->getInt("kept"), 8);
  // is_empty throws for a path that does not exist, so this also needs the backups folder to be
  // there before any import has succeeded.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "backups"));
  SaveTransfer taken = importSave(*store, file, {});
  ASSERT_TRUE(taken.ok) << taken.problem;
  EXPECT_EQ(store->getInt("kept"), 7);
  EXPECT_TRUE(std::filesystem::exists(taken.backup)) << taken.backup;
}

}  // namespace
}  // namespace kv
