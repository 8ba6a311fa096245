/*
 * Pins down how IniProfile reads and rewrites a settings file, judged by the values it returns and
 * by the raw bytes left on disk. A typical test stores a text through the fixture, reads or writes
 * through a profile, and compares the result. Tables drive the integer, boolean and in-place write
 * tests, so a new rule there is one more row. Later tests make the write fail, through the folder,
 * the permissions, the text itself or a size limit, and check what is left on disk. Two of them
 * change folder modes or process limits and must put these back.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "SettingsFileFixture.h"
#include "settings/IniProfile.h"
#include "support/AsOrdinaryUser.h"
#include "support/CaseName.h"
#include "support/SettingsFileForms.h"

namespace vorta {
namespace {

using test::FailsToWrite;
using test::ReadBytes;
using test::WriteBytes;

using IniProfileTest = test::SettingsFileTest;

// A missing file is no error for a reader: each typed read hands back the default it was given.
// The last check holds that neither making the profile nor reading from it creates the file.
TEST_F(IniProfileTest, MissingFileGivesDefaults) {
  const IniProfile ini = Ini();
  EXPECT_EQ(ini.ReadString("OPZIONI", "SpazioX", "0,1"), "0,1");
  EXPECT_EQ(ini.ReadInteger("OPZIONI", "Colore Perimetro", 255), 255);
  EXPECT_TRUE(ini.ReadBool("FUNZIONI", "Memoria", true));
  EXPECT_FALSE(std::filesystem::exists(FileName()));
}

TEST_F(IniProfileTest, ReadsAcrossCaseBlanksAndLineEnds) {
  // The text mixes LF and CRLF, padding, odd case and a last line with no end. Within a section
  // the first match wins, so SpazioX gives 0,25 and not "second occurrence"; the tabs around its
  // name and value are dropped on the way.
  Store(
      "Orphan=before any section\n"
      "[Other]\r\n"
      "SpazioX=wrong section\r\n"
      "  [ opzioni ]  \r\n"
      "colore superficie = 7 \r\n"
      "\tSPAZIOX\t=\t0,25\t\n"
      "Empty=\n"
      "NoEquals line\n"
      "SpazioX=second occurrence\n"
      "[OPZIONI]\n"
      "Grandezza=in a repeated section\n"
      "[FUNZIONI]\n"
      "FunMemForm= Z = 1\n"
      "Last=no line end");
  const IniProfile ini = Ini();
  EXPECT_EQ(ini.ReadString("OPZIONI", "Colore Superficie", "?"), "7");
  EXPECT_EQ(ini.ReadString("OPZIONI", "SpazioX", "?"), "0,25");
  EXPECT_EQ(ini.ReadString("OPZIONI", "Empty", "?"), "");
  // A line without an equals sign is no key, so the default comes back, while "Empty=" is a key
  // whose value is the empty string.
  EXPECT_EQ(ini.ReadString("OPZIONI", "NoEquals line", "?"), "?");
  // The second [OPZIONI] is not merged into the first, so its Grandezza stays unseen. Orphan
  // stands ahead of any header and belongs to no section.
  EXPECT_EQ(ini.ReadString("OPZIONI", "Grandezza", "?"), "?");
  EXPECT_EQ(ini.ReadString("OPZIONI", "Orphan", "?"), "?");
  EXPECT_EQ(ini.ReadString("Other", "spaziox", "?"), "wrong section");
  // Only the first equals sign splits the line; the value keeps the second one.
  EXPECT_EQ(ini.ReadString("funzioni", "FUNMEMFORM", "?"), "Z = 1");
  EXPECT_EQ(ini.ReadString("FUNZIONI", "Last", "?"), "no line end");
  EXPECT_EQ(ini.ReadString("FUNZIONI", "SpazioX", "?"), "?");
}

TEST_F(IniProfileTest, LongValueIsCutAt1023Characters) {
  // 1000 + 23 characters make exactly 1023, so the cut falls right after the last b and "cdef" is
  // lost. A limit off by one would show as a missing b or an extra c.
  const std::string value = std::string(1000, 'a') + std::string(23, 'b') + "cdef";
  Store("[S]\r\nK=" + value + "\r\n");
  EXPECT_EQ(Ini().ReadString("S", "K", ""), value.substr(0, 1023));
}

// The same keys in every form of file; a write keeps the form and every byte it does not
// change.
class FileFormTest : public IniProfileTest,
                     public ::testing::WithParamInterface<test::SettingsFileForm> {};

TEST_P(FileFormTest, ReadsTheSameValuesAndAWriteKeepsEveryOtherByte) {
  Store(GetParam().Of({"[OPZIONI]", "Colore Sfondo=255", "SpazioX = 0,25 ", "Mine=\"quoted\"", "",
                       "; a comment", "[FUNZIONI]", "FunMemForm= Z = X*Y", "[PRINCIPALE]",
                       "Width=600", "Height=400"}));
  IniProfile ini = Ini();
  EXPECT_EQ(ini.ReadInteger("OPZIONI", "Colore Sfondo", 0), 255);
  EXPECT_EQ(ini.ReadString("OPZIONI", "SpazioX", "?"), "0,25");
  EXPECT_EQ(ini.ReadString("OPZIONI", "Mine", "?"), "\"quoted\"");
  // An empty key name must not match the empty line stored in this section.
  EXPECT_EQ(ini.ReadString("OPZIONI", "", "?"), "?");
  EXPECT_EQ(ini.ReadString("FUNZIONI", "FunMemForm", "?"), "Z = X*Y");
  EXPECT_EQ(ini.ReadInteger("PRINCIPALE", "Width", 0), 600);
  EXPECT_EQ(ini.ReadInteger("PRINCIPALE", "Height", 0), 400);
  // Stato is absent at this point, which makes the later write of it an addition and not a
  // replacement.
  EXPECT_EQ(ini.ReadInteger("PRINCIPALE", "Stato", -1), -1);

  // A key replaced in the first section and in the last, one added to a section in the middle and
  // to the last, and a section added: no section is written twice.
  ini.WriteInteger("OPZIONI", "Colore Sfondo", 12632256);
  // Memoria has to land after FunMemForm, ahead of [PRINCIPALE]; put at the end of the file it
  // would belong to another section.
  ini.WriteString("FUNZIONI", "Memoria", "0");
  ini.WriteInteger("PRINCIPALE", "Width", 700);
  ini.WriteInteger("PRINCIPALE", "Stato", 0);
  ini.WriteString("NUOVA", "Chiave", "v");
  // Both texts are built by the same Of(), so whole files are compared in the form under test. The
  // untouched SpazioX line keeps the blanks around its equals sign.
  EXPECT_EQ(
      ReadBytes(FileName()),
      GetParam().Of({"[OPZIONI]", "Colore Sfondo=12632256", "SpazioX = 0,25 ", "Mine=\"quoted\"",
                     "", "; a comment", "[FUNZIONI]", "FunMemForm= Z = X*Y", "Memoria=0",
                     "[PRINCIPALE]", "Width=700", "Height=400", "Stato=0", "[NUOVA]", "Chiave=v"}));
  // Read through a new profile, so the answer cannot come from anything the writing object holds.
  EXPECT_EQ(Ini().ReadInteger("OPZIONI", "Colore Sfondo", 0), 12632256);
}

INSTANTIATE_TEST_SUITE_P(Forms, FileFormTest, ::testing::ValuesIn(test::kSettingsFileForms),
                         test::CaseName());

// No row stores -99, so that result can only mean that the text was refused and the default
// returned.
struct IntegerCase {
  const char* name;
  const char* stored;
  int32_t expected;  // with -99 as the default
};

class ReadIntegerTest : public IniProfileTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(ReadIntegerTest, Reads) {
  Store(std::string("[S]\r\nK=") + GetParam().stored + "\r\n");
  EXPECT_EQ(Ini().ReadInteger("S", "K", -99), GetParam().expected);
}

// Decimal text must fit int32_t, but hexadecimal text may use all 32 bits and is then taken as
// two's complement: 0x8000000F is 2147483663, and less 4294967296 gives -2147483633. Leading zeros
// do not count towards the 32 bits. A sign is accepted before decimal digits and refused before a
// hexadecimal prefix.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadIntegerTest,
    ::testing::Values(
        IntegerCase{"Decimal", "255", 255}, IntegerCase{"Plus", "+7", 7},
        IntegerCase{"Minus", "-2147483633", -2147483633}, IntegerCase{"LeadingZeros", "007", 7},
        IntegerCase{"Int32Min", "-2147483648", INT32_MIN},
        IntegerCase{"Int32Max", "2147483647", INT32_MAX},
        IntegerCase{"AboveInt32", "2147483648", -99}, IntegerCase{"BelowInt32", "-2147483649", -99},
        IntegerCase{"HexPrefix0x", "0xFF", 255}, IntegerCase{"HexPrefix0X", "0XfF", 255},
        IntegerCase{"HexDollar", "$ff", 255}, IntegerCase{"HexOneDigit", "0x1", 1},
        IntegerCase{"HexTopBitWraps", "0x8000000F", -2147483633},
        IntegerCase{"HexAllOnes", "$FFFFFFFF", -1},
        IntegerCase{"HexLeadingZeros", "$00000000FF", 255},
        IntegerCase{"HexBeyond32Bits", "0x100000000", -99}, IntegerCase{"ZeroXAlone", "0x", -99},
        IntegerCase{"DollarAlone", "$", -99}, IntegerCase{"HexBadDigit", "0xFG", -99},
        IntegerCase{"SignedHex", "-0x5", -99}, IntegerCase{"Word", "red", -99},
        IntegerCase{"TrailingLetter", "12a", -99}, IntegerCase{"InnerBlank", "1 2", -99},
        IntegerCase{"SignAlone", "-", -99}, IntegerCase{"Empty", "", -99},
        IntegerCase{"Decimals", "1,5", -99}, IntegerCase{"Trimmed", "  42\t", 42}),
    test::CaseName());

// In the rows that store a number the default is the opposite of the expected result, so a read
// that merely fell back would fail. 2 and -1 count as true, and $0 as false, which shows the
// hexadecimal form is understood here too.
struct BoolCase {
  const char* name;
  const char* stored;  // nullptr: key missing
  bool default_value;
  bool expected;
};

class ReadBoolTest : public IniProfileTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(ReadBoolTest, Reads) {
  // With a null text only the section header is stored, so the key is missing rather than empty.
  Store(GetParam().stored ? std::string("[S]\r\nK=") + GetParam().stored + "\r\n" : "[S]\r\n");
  EXPECT_EQ(Ini().ReadBool("S", "K", GetParam().default_value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, ReadBoolTest,
                         ::testing::Values(BoolCase{"One", "1", false, true},
                                           BoolCase{"Two", "2", false, true},
                                           BoolCase{"MinusOne", "-1", false, true},
                                           BoolCase{"Zero", "0", true, false},
                                           BoolCase{"HexZero", "$0", true, false},
                                           BoolCase{"WordDefaultTrue", "vero", true, true},
                                           BoolCase{"WordDefaultFalse", "vero", false, false},
                                           BoolCase{"MissingDefaultTrue", nullptr, true, true}),
                         test::CaseName());

// A read finds the very line that a write of the same key replaces (the two look for keys in
// ways of their own): after the write, the read gives the new value, and the write added a line
// (one more CR or LF) exactly when the read had found none.
TEST_F(IniProfileTest, ReadFindsTheLineThatAWriteReplaces) {
  // These texts are hard to split into lines and names: lone CRs, CR CR LF, a CR ahead of the
  // equals sign, headers that do not close, names that begin alike. The test asks that reading and
  // writing agree on them, not which line they pick.
  const char* const files[] = {
      "[S]\nSpazio=1\nSpazioX=2\nspaziox = 3\n",
      "[S]\n  [not a header\n=K=1\nKK=2\nK\nK \t= 4 \r\nK=5\n",
      "[S]\r\nK\r=1\r\n[x=2\r\n[T]\r\nK=3\r\n[S]\r\nK=4\r\n",
      "\xEF\xBB\xBF[S]\rSpazio=1\r\r\nSpazioX=2\r\rK=3\r[x=4\r",
      "[T]\rK=1\r\r\r[S]\r\r\r\n  kk = 2\rA\r=3",
      "\xEF\xBB\xBFK=0\n[s]\n",
      "[s] ; note\n  Colore  Superficie=1\nColore Superficie\t=2\n[S]\nK=3",
      "K=0\n[S]\nk=\n",
      "[S]\nA=1\nK=1\r",
      "[T]\nK=1\n",
  };
  const char* const keys[] = {"Spazio", "SpazioX",           "K", "KK",
                              "[x",     "Colore Superficie", "A", "Missing"};
  // A CRLF counts as two, which is fine because only totals are compared. In the last text K needs
  // a new [S] header and a key line, so 2 becomes 4.
  const auto lines = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r');
  };
  for (const char* file : files) {
    for (const char* key : keys) {
      // Stored anew for each key, since the write for the key before has changed the file.
      Store(file);
      const bool found = Ini().ReadString("S", key, "<none>") != "<none>";
      Ini().WriteString("S", key, "NEW");
      const std::string after = ReadBytes(FileName());
      EXPECT_EQ(Ini().ReadString("S", key, "<none>"), "NEW")
          << "'" << file << "' key '" << key << "'";
      EXPECT_EQ(lines(after) == lines(file), found) << "'" << file << "' key '" << key << "'";
    }
  }
}

struct WriteCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

class WriteInPlaceTest : public IniProfileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteInPlaceTest, KeepsOtherLines) {
  Store(GetParam().before);
  Ini().WriteString(GetParam().section, GetParam().key, GetParam().value);
  // The whole file is compared, so a change to any other line fails the row.
  EXPECT_EQ(ReadBytes(FileName()), GetParam().after);
}

// A replaced line becomes key=value in the caller's spelling, without the old padding but with its
// old line end. A new key goes after the last key line of its section, or after the header if
// there is none, so notes and empty lines below stay below. An added line ends as the line before
// it; when that line has no end, both take the file's first line end, or CRLF when the file has
// none. CR CR LF counts as one line end, while CR CR alone is two.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteInPlaceTest,
    ::testing::Values(
        WriteCase{"ReplaceKeepsLineEndsAndOtherLines",
                  "; mine\n[opzioni]\n  spaziox = 0,2 \nGrandezza=50\r\n\n[X]\nSpazioX=9\n",
                  "OPZIONI", "SpazioX", "0,3",
                  "; mine\n[opzioni]\nSpazioX=0,3\nGrandezza=50\r\n\n[X]\nSpazioX=9\n"},
        WriteCase{"ReplaceFirstOfTwo", "[S]\r\nK=1\r\nK=2\r\n", "S", "k", "3",
                  "[S]\r\nk=3\r\nK=2\r\n"},
        WriteCase{"ReplaceLastLineWithoutEnd", "[S]\nK=1", "S", "K", "22", "[S]\nK=22"},
        WriteCase{"AddAfterLastKeyOfSection",
                  "[OPZIONI]\nGrandezza=50\nnote without equals\n\n[FUNZIONI]\nFunMem=3\n",
                  "OPZIONI", "Prospettiva", "2",
                  "[OPZIONI]\nGrandezza=50\nProspettiva=2\nnote without equals\n\n"
                  "[FUNZIONI]\nFunMem=3\n"},
        WriteCase{"AddToSectionWithoutKeys", "[A]\n\n[B]\nK=1\n", "a", "New", "v",
                  "[A]\nNew=v\n\n[B]\nK=1\n"},
        WriteCase{"AddAfterLastLineWithoutEnd", "[A]\nK=1", "A", "J", "2", "[A]\nK=1\nJ=2\n"},
        WriteCase{"AddSectionAtEnd", "[A]\nK=1\n", "B", "J", "2", "[A]\nK=1\n[B]\nJ=2\n"},
        WriteCase{"AddSectionAfterLineWithoutEnd", "[A]\rK=1", "B", "J", "2",
                  "[A]\rK=1\r[B]\rJ=2\r"},
        // In a file of mixed line ends an added line ends as the line it follows.
        WriteCase{"AddEndsAsTheLineBefore", "[A]\r\nK=1\n\n[B]\r\n", "A", "J", "2",
                  "[A]\r\nK=1\nJ=2\n\n[B]\r\n"},
        WriteCase{"AddSectionEndsAsTheLastLine", "[A]\r\nK=1\n", "B", "J", "2",
                  "[A]\r\nK=1\n[B]\nJ=2\n"},
        WriteCase{"AddAfterLastLineWithoutEndEndsAsTheFirst", "[A]\r\r\nK=1", "A", "J", "2",
                  "[A]\r\r\nK=1\r\r\nJ=2\r\r\n"},
        // Two CRs with no LF after them end two lines.
        WriteCase{"CrsWithoutLfAreLinesOfTheirOwn", "[A]\rK=1\r\r[B]\r", "A", "J", "2",
                  "[A]\rK=1\rJ=2\r\r[B]\r"},
        WriteCase{"NoLineEndYetGivesCrLf", "[A]", "A", "J", "2", "[A]\r\nJ=2\r\n"},
        WriteCase{"ByteOrderMarkAloneIsKept", "\xEF\xBB\xBF", "S", "K", "1",
                  "\xEF\xBB\xBF[S]\r\nK=1\r\n"},
        // Only a whole mark at the very start is one.
        WriteCase{"MarkNotAtTheStartIsText", "\n\xEF\xBB\xBF[S]\nK=1\n", "S", "K", "2",
                  "\n\xEF\xBB\xBF[S]\nK=1\n[S]\nK=2\n"},
        WriteCase{"ValueWrittenAsGiven", "", "S", "K", "  padded  ", "[S]\r\nK=  padded  \r\n"}),
    test::CaseName());

TEST_F(IniProfileTest, WriteKeepsTheFilePermissions) {
  Store("[S]\nK=1\n");
  // 0640 differs from the 0644 or 0600 that a newly made file commonly gets, so a write that
  // swapped in a new file without carrying the mode over would show.
  std::filesystem::permissions(FileName(), std::filesystem::perms(0640));
  Ini().WriteInteger("S", "K", 2);
  EXPECT_EQ(std::filesystem::status(FileName()).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(Ini().ReadInteger("S", "K", 0), 2);
}

// Shared by the tests whose path cannot be written. The section, key and value do not matter; the
// error has to name the profile's own file.
void ExpectWriteFails(IniProfile& ini) {
  EXPECT_THAT([&] { ini.WriteInteger("PRINCIPALE", "Width", 553); }, FailsToWrite(ini.FileName()));
}

TEST_F(IniProfileTest, WriteFailsWhenTheDirectoryIsGone) {
  const std::string directory = dir_.File("program");
  std::filesystem::create_directory(directory);
  IniProfile ini(directory + "/Vorta.Ini");
  // The folder goes away after the profile is made, so the failure must come from the write. The
  // last check holds that the write does not make the folder again.
  std::filesystem::remove(directory);
  ExpectWriteFails(ini);
  EXPECT_FALSE(std::filesystem::exists(directory));
}

// A folder that refuses new files, with a settings file the user may write: the key is written
// in place. A file that does not exist yet cannot be made there, and says so.
TEST_F(IniProfileTest, AFolderThatRefusesNewFilesStillTakesAKey) {
  const std::string directory = dir_.File("program");
  std::filesystem::create_directory(directory);
  const std::string file = directory + "/Vorta.Ini";
  WriteBytes(file, "[OPZIONI]\r\nGrandezza=50\r\n");
  // The file is writable by all and its folder by no one; the parent is opened as well, because
  // another user has to pass through it to reach either.
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(chmod(directory.c_str(), 0555), 0);
  ASSERT_EQ(chmod(dir_.Path().c_str(), 0755), 0);
  std::string error;
  // Root passes over permission bits, so the writes must run as an ordinary user for the modes to
  // have any effect.
  const bool written = test::RunAsOrdinaryUser(
      [&] {
        IniProfile ini(file);
        ini.WriteString("OPZIONI", "Grandezza", "40");
        ini.WriteInteger("PRINCIPALE", "Width", 600);
      },
      error);
  std::string missing_error;
  const bool missing_written = test::RunAsOrdinaryUser(
      [&] { IniProfile(directory + "/Other.Ini").WriteInteger("S", "K", 1); }, missing_error);
  // Write permission comes back before the checks, since removing the folder's entries at clean-up
  // needs it.
  chmod(directory.c_str(), 0755);
  EXPECT_TRUE(written) << error;
  EXPECT_EQ(ReadBytes(file), "[OPZIONI]\r\nGrandezza=40\r\n[PRINCIPALE]\r\nWidth=600\r\n");
  // One entry means that Vorta.Ini is alone: no temporary file was left and Other.Ini was not
  // made.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_FALSE(missing_written);
  EXPECT_EQ(missing_error, "Unable to write to " + directory + "/Other.Ini");
}

// A pasted line end would add keys and sections that no one wrote.
TEST_F(IniProfileTest, AValueWithALineEndIsRefused) {
  Store("[OPZIONI]\r\nSpazioX=0,1\r\n");
  // The last value is given with its length, 5, because it holds a NUL at which a plain C string
  // would end. A NUL is refused with the same message as CR and LF.
  for (const std::string& value :
       {std::string("0,5\r\n[PRINCIPALE]\r\nWidth=5"), std::string("0,5\nSpazioX=9"),
        std::string("0,5\r"), std::string("0,5\0x", 5)}) {
    IniProfile ini = Ini();
    EXPECT_THAT([&] { ini.WriteString("OPZIONI", "SpazioX", value); },
                ::testing::ThrowsMessage<FileError>(::testing::HasSubstr(
                    "Unable to write to " + FileName() + ": a value holds a line end")));
    EXPECT_EQ(ReadBytes(FileName()), "[OPZIONI]\r\nSpazioX=0,1\r\n");
  }
  // So is a section or key name that holds one.
  for (const auto& [section, key] : {std::pair<std::string, std::string>("OPZIONI", "SpazioX\r"),
                                     {"OPZIONI", "a\nSpazioX"},
                                     {"OPZIONI\r", "SpazioX"},
                                     {"X]\n[OPZIONI", "SpazioX"},
                                     {"OPZIONI", std::string("K\0", 2)}}) {
    // The fourth pair, written as it stands, would come out as two headers, [X] and [OPZIONI]. The
    // file is compared after each refusal, so one that came after a partial write would show.
    IniProfile ini = Ini();
    EXPECT_THAT([&] { ini.WriteString(section, key, "9"); },
                ::testing::ThrowsMessage<FileError>(::testing::HasSubstr(
                    "Unable to write to " + FileName() + ": a name holds a line end")));
    EXPECT_EQ(ReadBytes(FileName()), "[OPZIONI]\r\nSpazioX=0,1\r\n");
  }
}

// Here the parent in the path is a regular file. The write must report the failure and leave that
// file's content alone.
TEST_F(IniProfileTest, WriteFailsWhenTheDirectoryIsAFile) {
  const std::string directory = dir_.File("program");
  WriteBytes(directory, "not a directory");
  IniProfile ini(directory + "/Vorta.Ini");
  ExpectWriteFails(ini);
  EXPECT_EQ(ReadBytes(directory), "not a directory");
}

TEST_F(IniProfileTest, WriteFailsWhenTheFileIsADirectory) {
  std::filesystem::create_directory(FileName());
  IniProfile ini = Ini();
  ExpectWriteFails(ini);
  EXPECT_TRUE(std::filesystem::is_directory(FileName()));
  // Reading a path that is a directory behaves as for a missing file and gives the default.
  EXPECT_EQ(ini.ReadInteger("PRINCIPALE", "Width", 1), 1);
}

// Limits the size of the files this process writes, for its lifetime. SIGXFSZ is ignored
// meanwhile, so a write beyond the limit fails instead of ending the process.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit is lowered, so at no moment can a write hit the limit
  // with the default action, which ends the process, still in force.
  explicit FileSizeLimit(rlim_t bytes) : saved_handler_(signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    struct rlimit limit = saved_;
    // Only the soft limit is lowered. An ordinary process cannot raise a hard limit again, so
    // changing that one would keep the destructor from restoring it.
    limit.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    // Undone in the reverse order: the limit is lifted before the signal gets its old handler
    // back.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, saved_handler_);
  }
  // A copy would restore the limit and the handler a second time, perhaps while another limit is
  // in force.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Active() const { return active_; }

 private:
  struct rlimit saved_ {};
  void (*saved_handler_)(int);
  bool active_ = false;
};

// A write cut short (here by the file size limit) leaves the old file whole and no temporary
// file behind.
TEST_F(IniProfileTest, FailedWriteLeavesTheOldFile) {
  const std::string before = "[PRINCIPALE]\r\nWidth=600\r\n";
  Store(before);
  IniProfile ini = Ini();
  {
    // The new text needs 122 bytes: 14 for the header line and 108 for the key line. With 16
    // allowed, the write starts well and is cut two bytes into the key line. The inner block ends
    // the limit before the checks, as it holds for every file the process writes.
    const FileSizeLimit limit(16);
    ASSERT_TRUE(limit.Active());
    EXPECT_THAT([&] { ini.WriteString("PRINCIPALE", "Width", std::string(100, '9')); },
                FailsToWrite(FileName()));
  }
  EXPECT_EQ(ReadBytes(FileName()), before);
  // The settings file is the one entry expected; a temporary file left behind would make it two.
  EXPECT_EQ(test::EntriesOf(dir_.Path()).size(), 1u);
}

}  // namespace
}  // namespace vorta
