// The formula archive on any content: the formulas read are those of a plain reading of the
// bytes; an append of a formula already there changes nothing, a new one lands where the reading
// stops; a removal keeps the other lines whole and the old archive as the backup. What follows a
// Ctrl-Z stays as it was throughout.
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/UserArchive.h"
#include "fuzz/FuzzCheck.h"
#include "settings/FileError.h"
#include "support/TempDir.h"

namespace vorta::fuzz {
namespace {

// The bytes read one at a time: CR, LF and CR LF end a line, Ctrl-Z ends the reading, and a last
// line without its end is a line.
struct PlainArchive {
  std::vector<std::string> lines;  // whole, without their ends
  std::string readable;            // the bytes before the first Ctrl-Z
  std::string rest;                // from the first Ctrl-Z on
  bool open_end = false;           // the readable part ends inside a line
};

PlainArchive Read(std::string_view bytes) {
  PlainArchive archive;
  std::string line;
  std::size_t i = 0;
  for (; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      line += c;
      archive.open_end = true;
      continue;
    }
    archive.lines.push_back(line);
    line.clear();
    archive.open_end = false;
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  if (archive.open_end) archive.lines.push_back(line);
  archive.readable = std::string(bytes.substr(0, i));
  archive.rest = std::string(bytes.substr(i));
  return archive;
}

std::string Cut(std::string_view line) { return std::string(line.substr(0, 100)); }

std::vector<std::string> Formulas(const PlainArchive& archive) {
  std::vector<std::string> formulas;
  for (const std::string& line : archive.lines) formulas.push_back(Cut(line));
  return formulas;
}

std::string Listed(const std::vector<std::string>& formulas) {
  std::string list;
  for (const std::string& formula : formulas) list += Visible(formula) + " ";
  return list;
}

const test::TempDir& Folder() {
  static const test::TempDir directory;
  return directory;
}

}  // namespace
}  // namespace vorta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vorta::fuzz;
  using vorta::test::ReadBytes;
  using vorta::test::WriteBytes;
  const std::string_view input = AsText(data, size);
  const std::string dat = Folder().File("Vorta.Dat");
  const std::string old = Folder().File("Vorta.Old");
  unlink(old.c_str());
  WriteBytes(dat, std::string(input));
  const vorta::UserArchive archive(Folder().Path().string());

  try {
    const PlainArchive plain = Read(input);
    const std::vector<std::string> read = archive.ReadFormulas();
    if (read != Formulas(plain)) {
      Broken("the formulas read are the plain reading's", input,
             "read " + Listed(read) + "; plain " + Listed(Formulas(plain)));
    }

    if (!plain.lines.empty() &&
        (archive.AppendFormula(Cut(plain.lines[0])) || ReadBytes(dat) != input)) {
      Broken("a formula already there is not added", input, "file " + Visible(ReadBytes(dat)));
    }

    const std::string added = "X*Y";
    bool known = false;
    for (const std::string& formula : Formulas(plain)) known = known || formula == added;
    if (archive.AppendFormula(added) == known) {
      Broken("only a new formula is added", input, "file " + Visible(ReadBytes(dat)));
    }
    const std::string appended = ReadBytes(dat);
    const std::string expected_append =
        known ? std::string(input)
              : plain.readable + (plain.open_end ? "\r\n" : "") + added + "\r\n" + plain.rest;
    if (appended != expected_append) {
      Broken("an append puts the line where the reading stops", input,
             "file " + Visible(appended) + ", expected " + Visible(expected_append));
    }

    const PlainArchive current = Read(appended);
    const std::string dropped = plain.lines.empty() ? added : Cut(plain.lines[0]);
    std::string expected_removal;
    for (const std::string& line : current.lines) {
      if (Cut(line) != dropped) expected_removal += line + "\r\n";
    }
    expected_removal += current.rest;
    archive.RemoveFormula(dropped);
    if (ReadBytes(dat) != expected_removal || ReadBytes(old) != appended) {
      Broken("a removal keeps the other lines whole and the archive before it", input,
             "file " + Visible(ReadBytes(dat)) + ", expected " + Visible(expected_removal) +
                 "; backup " + Visible(ReadBytes(old)));
    }
    if (access(Folder().File("Vorta.New").c_str(), F_OK) == 0) {
      Broken("nothing is left in Vorta.New", input, "");
    }
  } catch (const vorta::FileError& error) {
    Broken("the archive's steps work in a private folder", input, error.what());
  }
  return 0;
}
