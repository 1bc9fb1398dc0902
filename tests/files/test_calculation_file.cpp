// Calculation files: what is written, what is read back, and every kind of
// file that is not a calculation refused with its reason.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "files/CalculationFile.h"
#include "files/CalculationMessages.h"
#include "platform/core/AtomicFileWriter.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/TinyDisk.h"

namespace fs = std::filesystem;
using fixtures::ReadFile;
using fixtures::WriteFile;
using namespace std::string_literals;

namespace {

// A whole file as this version writes it, worked out by hand.
constexpr const char* kOfferFile =
    "; Quorvex-Berechnung\n"
    "[Quorvex]\n"
    "format=quorvex-berechnung\n"
    "version=1\n"
    "\n"
    "[Berechnung]\n"
    "name=Angebot \"Müller & Söhne\"\n"
    "notiz=Erste Zeile\\nZweite Zeile mit C:\\\\Preise\n"
    "preis=1.234,50\n"
    "kosten=\n"
    "fixkosten=10.000\n"
    "preisaenderung=-5\n"
    "planmenge=\n"
    "zielgewinn=2.500,00\n";

// The value form of kOfferFile. The note holds a real line break and one backslash, which the file
// shows as \n and \\. cost and planQuantity are not set here, matching the empty kosten= and
// planmenge= lines. Change this and kOfferFile together, since several tests compare the written
// bytes with that constant.
Calculation Offer() {
    Calculation c;
    c.name = "Angebot \"Müller & Söhne\"";
    c.note = "Erste Zeile\nZweite Zeile mit C:\\Preise";
    c.price = "1.234,50";
    c.fixedCosts = "10.000";
    c.priceChange = "-5";
    c.targetProfit = "2.500,00";
    return c;
}

// Sorted because directory_iterator gives no particular order. Tests compare the result with a
// full list of names, so a temporary file left behind by a save shows up as an extra entry.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CalculationFile : public testing::Test {
protected:
    // The fault is set through a static call and does not belong to the fixture object, so it
    // could reach the next test. AFailedWriteLeavesTheOldFile ends with Rename still set, and a
    // failing ASSERT can leave any test early.
    void TearDown() override {
        platform::AtomicFileWriter::InjectFaultForTesting(platform::AtomicFileWriter::Fault::None);
    }
    std::string Path(const std::string& name = "rechnung.quorvex") const { return (m_folder / name).string(); }

    // Puts the bytes down unchanged, NULs and broken encodings included, and reads them back
    // through the real reader. It uses the default Path(), so a second call in the same test
    // replaces the file of the first.
    CalculationStatus ReadBytes(const std::string& bytes, Calculation& out) {
        WriteFile(Path(), bytes);
        return ReadCalculationFile(Path(), out);
    }

    // GoogleTest builds a new fixture object for every test, so no two tests share this member or
    // the files below it.
    fixtures::TempDir m_folder{"calculation"};
};

// Compares the bytes with the hand-written text before reading them back. A round trip alone would
// still pass if writer and reader shared the same mistake.
TEST_F(CalculationFile, WritesTheFormatAsDocumented) {
    ASSERT_TRUE(WriteCalculationFile(Path(), Offer()).ok());
    EXPECT_EQ(ReadFile(Path()), kOfferFile);
    Calculation read;
    ASSERT_TRUE(ReadCalculationFile(Path(), read).ok());
    EXPECT_EQ(read, Offer());
}

TEST_F(CalculationFile, EveryFieldComesBackExactlyAsTyped) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The controls literal is split because a hex escape swallows all hex digits after it: \x01b
    // would be one escape, not two characters. Its length of 6 counts a, 01, b, 1B, c and 7F. The
    // backslash case holds a backslash followed by the letter n, not a line break, so the input
    // fields are tested with it too.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"umlauts and sharp s", "Größe Äpfel Öl Übermaß €"},
        {"quotes", "\"doppelt\" 'einfach' „deutsch“"},
        {"line breaks", "eins\nzwei\r\ndrei\n"},
        {"thousands dots", "1.234.567,89"},
        {"backslashes", "\\ \\\\ \\n \\x41 ende\\"},
        {"blanks around", "  12,5 \t"},
        {"equals and semicolons", "a=b;c [d]"},
        {"controls", std::string("a\x01"
                                 "b\x1B"
                                 "c\x7F",
                                 6)},
        {"a long paste", std::string(4095, '9')},
    };
    // Pointers to members let one loop put the same text into each field in turn. A new text field
    // of Calculation has to be added here to be covered.
    std::string Calculation::*fields[] = {
        &Calculation::name,       &Calculation::note,        &Calculation::price,        &Calculation::cost,
        &Calculation::fixedCosts, &Calculation::priceChange, &Calculation::planQuantity, &Calculation::targetProfit};
    for (const Case& c : cases) {
        for (auto field : fields) {
            // A one-line input field never holds a line break (refusing such a file is tested below).
            const bool inputField = field != &Calculation::name && field != &Calculation::note;
            // Of the ten texts only "line breaks" contains \n, so it runs for name and note alone.
            // That makes 80 combinations less 6 skipped, or 74 round trips.
            if (inputField && c.text.find('\n') != std::string::npos) continue;
            // Starts from the full offer again, so just one field differs from it. Comparing the
            // whole value afterwards also shows when a text has spilled into a neighbouring field.
            Calculation written = Offer();
            written.*field = c.text;
            ASSERT_TRUE(WriteCalculationFile(Path(), written).ok()) << c.what;
            Calculation read;
            const CalculationStatus status = ReadCalculationFile(Path(), read);
            ASSERT_TRUE(status.ok()) << c.what << ": " << OpenFailureReason(status);
            EXPECT_EQ(read, written) << c.what;
        }
    }
}

// Covers files the writer would not produce itself. Section names, keys and the format value match
// in any case, a carriage return before the line end is not part of the value, and keys may come
// in any order within their section.
TEST_F(CalculationFile, ReadsFilesWrittenByHandAndElsewhere) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string price;
        std::string name;
        std::string note;
    };
    const std::string body = "preis=12,50\nkosten=7\nfixkosten=1.000\npreisaenderung=\nplanmenge=\nzielgewinn=\n";
    // In the Windows-1252 case the byte FC followed by a letter is not valid UTF-8, so the text
    // has to be taken as the older encoding: FC becomes ü, 84 and 93 the German quotes, 80 the
    // euro sign. The literal is split after \x84 because a and b are hex digits and would
    // otherwise join the escape.
    const std::vector<Case> cases = {
        {"plain", "[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=Test\nnotiz=\n" + body, "12,50",
         "Test", ""},
        {"CRLF line ends",
         "[Quorvex]\r\nformat=quorvex-berechnung\r\nversion=1\r\n[Berechnung]\r\nname=Test\r\nnotiz=a\\nb\r\n"
         "preis=12,50\r\nkosten=7\r\nfixkosten=1.000\r\npreisaenderung=\r\nplanmenge=\r\nzielgewinn=\r\n",
         "12,50", "Test", "a\nb"},
        {"byte order mark, names in other case, blanks around keys",
         "\xEF\xBB\xBF; von Hand\n\n [QUORVEX] \nFormat = Quorvex-Berechnung\nVERSION = 1\n[berechnung]\n"
         "  Name=Test\nnotiz=\n" +
             body,
         "12,50", "Test", ""},
        {"Windows-1252",
         "[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=M\xFC"
         "ller\nnotiz=\x84"
         "ab\x93 \x80\n" +
             body,
         "12,50", "Müller", "„ab“ €"},
        {"keys in another order",
         "[Quorvex]\nversion=1\nformat=quorvex-berechnung\n[Berechnung]\nzielgewinn=\nplanmenge=\npreisaenderung=\n"
         "fixkosten=1.000\nkosten=7\npreis=12,50\nnotiz=\nname=Test\n",
         "12,50", "Test", ""},
    };
    for (const Case& c : cases) {
        Calculation read;
        const CalculationStatus status = ReadBytes(c.bytes, read);
        ASSERT_TRUE(status.ok()) << c.what << ": " << OpenFailureReason(status);
        EXPECT_EQ(read.price, c.price) << c.what;
        EXPECT_EQ(read.cost, "7") << c.what;
        EXPECT_EQ(read.fixedCosts, "1.000") << c.what;
        EXPECT_EQ(read.name, c.name) << c.what;
        EXPECT_EQ(read.note, c.note) << c.what;
        // Guards against a known key being kept as unknown because of its case, its blanks or its
        // position; it would then be written a second time on the next save.
        EXPECT_TRUE(read.unknown.empty()) << c.what;
    }
}

TEST_F(CalculationFile, AnInputValueAFieldCannotHoldIsRefusedNotCut) {
    const std::string head = "[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=N\nnotiz=\n";
    const std::string tail = "fixkosten=1\npreisaenderung=\nplanmenge=\nzielgewinn=\n";
    auto file = [&](const std::string& price, const std::string& cost = "7") {
        return head + "preis=" + price + "\nkosten=" + cost + "\n" + tail;
    };
    // Each of these characters takes four bytes in UTF-8 but two UTF-16 units, which tells a limit
    // in units from one in bytes or characters. 16383 of them make 32766 units: one 9 more gives
    // 32767 and fits, two give 32768 and are refused. The accepted text is 65533 bytes long.
    const std::string grin = "\xF0\x9F\x98\x80";  // outside the basic plane: two units in a field
    std::string grins;
    for (int i = 0; i < 16383; ++i) grins += grin;
    struct Case {
        const char* what;
        std::string bytes;
        CalculationError error;
        int line;
        std::string detail;
    };
    // The line break is written as an escape, so the file itself still has one line per entry. The
    // break appears only when the value is decoded, which is why the check has to look at the
    // decoded text. The error names the line of the entry and its key.
    const std::vector<Case> cases = {
        {"an escaped line break", file("20\\n99"), CalculationError::LineBreakInValue, 7, "preis"},
        {"an escaped carriage return", file("20", "7\\r"), CalculationError::LineBreakInValue, 8, "kosten"},
        {"one unit too many", file(std::string(32768, '9')), CalculationError::ValueTooLong, 7, "preis"},
        {"as many units as a field holds", file(std::string(32767, '9')), CalculationError::None, 0, ""},
        {"wide characters, one unit too many", file(grins + "99"), CalculationError::ValueTooLong, 7, "preis"},
        {"wide characters, as many as fit", file(grins + "9"), CalculationError::None, 0, ""},
    };
    for (const Case& c : cases) {
        Calculation read;
        const CalculationStatus status = ReadBytes(c.bytes, read);
        EXPECT_EQ(status.error, c.error) << c.what << ": " << OpenFailureReason(status);
        EXPECT_EQ(status.line, c.line) << c.what;
        EXPECT_EQ(status.detail, c.detail) << c.what;
    }
    // A name or note is no input: its line breaks and length are kept.
    Calculation read;
    // Cuts the head off before name= so that name and note can be given anew without becoming
    // duplicate keys. The note's 40000 characters are well over the 32767 that an input field
    // takes.
    ASSERT_TRUE(ReadBytes(head.substr(0, head.find("name=")) + "name=a\\nb\nnotiz=" + std::string(40000, 'n') +
                              "\\n\npreis=1\nkosten=7\n" + tail,
                          read)
                    .ok());
    EXPECT_EQ(read.name, "a\nb");
    EXPECT_EQ(read.note, std::string(40000, 'n') + "\n");
}

// The byte FC makes the text invalid as UTF-8 although it starts with the UTF-8 mark. If the mark
// were still there when the text is decoded as Windows-1252, it would turn into three visible
// characters in front of [Quorvex], and the first line would no longer be a section.
TEST_F(CalculationFile, AByteOrderMarkBeforeWindows1252IsDroppedFirst) {
    Calculation read;
    const CalculationStatus status = ReadBytes(
        "\xEF\xBB\xBF[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=M\xFCller\nnotiz=\n"
        "preis=12,50\nkosten=7\nfixkosten=1.000\npreisaenderung=\nplanmenge=\nzielgewinn=\n",
        read);
    ASSERT_TRUE(status.ok()) << OpenFailureReason(status);
    EXPECT_EQ(read.name, "Müller");
    EXPECT_EQ(read.price, "12,50");
}

TEST_F(CalculationFile, UnknownKeysAreIgnoredButWrittenAgain) {
    // Unknown entries stand in three places: in the header, between two known keys of the body,
    // and in a section of their own.
    const std::string file =
        "[Quorvex]\nformat=quorvex-berechnung\nversion=1\nprogramm=Quorvex 1.1\n"
        "[Berechnung]\nname=\nnotiz=\npreis=10\nwaehrung=EUR\nkosten=7\nfixkosten=100\npreisaenderung=\n"
        "planmenge=\nzielgewinn=\n[Szenario]\nfarbe=rot\\n\n";
    Calculation read;
    ASSERT_TRUE(ReadBytes(file, read).ok());
    EXPECT_EQ(read.price, "10");
    EXPECT_EQ(read.cost, "7");
    // Unknown values are kept as they stand in the file. The value of farbe still has its
    // backslash and n, where a known value would have been decoded to a line break, so writing it
    // again must not escape it a second time.
    const std::vector<KeptEntry> kept = {
        {"Quorvex", "programm", "Quorvex 1.1"}, {"Berechnung", "waehrung", "EUR"}, {"Szenario", "farbe", "rot\\n"}};
    EXPECT_EQ(read.unknown, kept);

    read.price = "11";
    ASSERT_TRUE(WriteCalculationFile(Path(), read).ok());
    const std::string again = ReadFile(Path());
    EXPECT_NE(again.find("[Quorvex]\nformat=quorvex-berechnung\nversion=1\nprogramm=Quorvex 1.1\n"), std::string::npos)
        << again;
    // waehrung stood between preis and kosten and now follows zielgewinn: the known keys are
    // written in their fixed order and the unknown ones of that section after them. The section is
    // preserved, the position in it is not.
    EXPECT_NE(again.find("zielgewinn=\nwaehrung=EUR\n"), std::string::npos) << again;
    EXPECT_NE(again.find("\n[Szenario]\nfarbe=rot\\n\n"), std::string::npos) << again;
    Calculation reread;
    ASSERT_TRUE(ReadCalculationFile(Path(), reread).ok());
    EXPECT_EQ(reread, read);
}

TEST_F(CalculationFile, DamagedAndForeignFilesAreRefusedWithTheirReason) {
    const std::string header = "[Quorvex]\nformat=quorvex-berechnung\nversion=1\n";
    const std::string whole = std::string(kOfferFile);
    struct Case {
        const char* what;
        std::string bytes;
        CalculationError error;
        int line;
        std::string detail;
    };
    // Several cases fix the order of the checks. The newer version wins over the nonsense lines
    // below it, since a later format may look quite different. The first 62 bytes end in "versi"
    // without a line end, yet the missing version is reported, not the cut. The suffix s keeps the
    // bytes after a NUL, which a plain literal would lose. Cutting four bytes off the end leaves
    // zielgewinn=2.500, a believable amount, so the missing line end is the only sign of damage.
    const std::vector<Case> cases = {
        {"empty", "", CalculationError::Empty, 0, ""},
        {"only blank lines", "\n\n  \n", CalculationError::NotCalculation, 0, ""},
        {"newer version", "[Quorvex]\nformat=quorvex-berechnung\nversion=2\n[Ganz anders]\n<<<>>>\n",
         CalculationError::NewerVersion, 0, "2"},
        {"version in words", "[Quorvex]\nformat=quorvex-berechnung\nversion=eins\n", CalculationError::BadVersion, 0,
         "eins"},
        {"version 0", "[Quorvex]\nformat=quorvex-berechnung\nversion=0\n", CalculationError::BadVersion, 0, "0"},
        {"no version", "[Quorvex]\nformat=quorvex-berechnung\n[Berechnung]\n", CalculationError::NoVersion, 0, ""},
        {"another format", "[Quorvex]\nformat=quorvex-profil\nversion=1\n", CalculationError::NotCalculation, 0, ""},
        {"the profile", "[MAIN]\nkosten=7\npreis=10\nfixkosten=100\npreisaenderung=\n",
         CalculationError::NotCalculation, 0, ""},
        {"a banner list",
         "banner-1.jpg;https://example.org/;5000;Werbung;x;y;z\nbanner-2.jpg;https://example.org/b;5000;Mehr;x;y;z\n",
         CalculationError::NotCalculation, 0, ""},
        {"the start of a PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nstream\n\x00\x01\x02"s,
         CalculationError::Binary, 0, ""},
        {"binary", "[Quorvex]\nformat=quorvex-berechnung\x00version=1\n"s, CalculationError::Binary, 0, ""},
        {"cut in the last line", whole.substr(0, whole.size() - 4), CalculationError::CutOff, 14, ""},
        {"cut after a whole line", whole.substr(0, whole.find("planmenge=")), CalculationError::MissingKey, 0,
         "planmenge"},
        {"cut inside the header", whole.substr(0, 62), CalculationError::NoVersion, 0, ""},
        {"no body", header, CalculationError::MissingKey, 0, "name"},
        {"a line of nonsense",
         whole.substr(0, whole.find("kosten=")) + "Kosten sieben\n" + whole.substr(whole.find("kosten=")),
         CalculationError::BadLine, 10, ""},
        {"a key twice", whole + "preis=1\n", CalculationError::DuplicateKey, 15, "preis"},
        {"the version twice", header + "version=1\n", CalculationError::DuplicateKey, 4, "version"},
    };
    for (const Case& c : cases) {
        // The target starts out filled, with a note found in none of the files. A refused file
        // must leave the caller's calculation as it was, so a reader that fills it line by line
        // and then fails would be caught by the comparison with before.
        Calculation read = Offer();
        read.note = "unverändert";
        const Calculation before = read;
        const CalculationStatus status = ReadBytes(c.bytes, read);
        EXPECT_EQ(status.error, c.error) << c.what << ": " << OpenFailureReason(status);
        EXPECT_EQ(status.line, c.line) << c.what;
        EXPECT_EQ(status.detail, c.detail) << c.what;
        EXPECT_EQ(read, before) << c.what;
        const std::string message = OpenFailureMessage(Path(), status);
        EXPECT_NE(message.find(Path()), std::string::npos) << c.what;
        EXPECT_NE(message.find("kann nicht als Berechnung geöffnet werden"), std::string::npos) << c.what;
    }
}

TEST_F(CalculationFile, MessagesSayWhatIsWrongInGerman) {
    struct Case {
        CalculationStatus status;
        const char* expected;
    };
    // The braces give the error, the line, the detail and the system error in that order. What the
    // detail means depends on the error: the version found for NewerVersion, the name of the entry
    // for the key and value errors.
    const std::vector<Case> cases = {
        {{CalculationError::NewerVersion, 0, "3", 0},
         "Sie wurde von einer neueren Version von Quorvex gespeichert (Dateiformat 3); diese Version liest "
         "Dateiformat 1. Bitte installieren Sie die neue Version von Quorvex."},
        {{CalculationError::CutOff, 12, "", 0},
         "Sie ist unvollständig: Ihre letzte Zeile (12) bricht ohne Zeilenende ab."},
        {{CalculationError::MissingKey, 0, "zielgewinn", 0}, "Sie ist unvollständig: Der Eintrag „zielgewinn“ fehlt."},
        {{CalculationError::DuplicateKey, 9, "preis", 0},
         "Der Eintrag „preis“ steht mehr als einmal darin (noch einmal in Zeile 9)."},
        {{CalculationError::BadLine, 7, "", 0},
         "Zeile 7 ist weder ein Abschnitt in eckigen Klammern noch ein Eintrag der Form Name=Wert."},
        {{CalculationError::LineBreakInValue, 7, "preis", 0},
         "Der Eintrag „preis“ in Zeile 7 enthält einen Zeilenumbruch; sein Eingabefeld fasst nur eine Zeile."},
        {{CalculationError::ValueTooLong, 8, "kosten", 0},
         "Der Eintrag „kosten“ in Zeile 8 ist länger als 32.767 Zeichen; mehr fasst sein Eingabefeld nicht."},
        {{CalculationError::ReadFailed, 0, "", ENAMETOOLONG},
         "Sie konnte nicht gelesen werden. Der Dateiname ist zu lang."},
    };
    for (const Case& c : cases) EXPECT_EQ(OpenFailureReason(c.status), c.expected);
    EXPECT_EQ(OpenFailureMessage("/home/anna/Angebot.quorvex", {CalculationError::Empty, 0, "", 0}),
              "Die Datei\n\n'/home/anna/Angebot.quorvex'\n\nkann nicht als Berechnung geöffnet werden. Sie ist leer.");
}

// The detail comes from the file and ends up in a message to the user, so its length must not be
// left to the file. The 5000 characters come back as a short start and three dots.
TEST_F(CalculationFile, AHugeVersionIsShortenedInTheMessage) {
    Calculation read;
    const CalculationStatus status =
        ReadBytes("[Quorvex]\nformat=quorvex-berechnung\nversion=" + std::string(5000, 'x') + "\n", read);
    EXPECT_EQ(status.error, CalculationError::BadVersion);
    EXPECT_EQ(status.detail, "xxxxxxxxxxxxxxxx...");
}

// The kind of file has to be settled before any content is read. /dev/zero never ends, /dev/null
// would pass for an empty file, and opening a pipe for reading normally blocks until somebody
// opens it for writing.
TEST_F(CalculationFile, ThingsThatAreNoFilesAreRefusedWithoutWaiting) {
    Calculation read = Offer();
    EXPECT_EQ(ReadCalculationFile(Path("fehlt.quorvex"), read).error, CalculationError::NotFound);
    EXPECT_EQ(ReadCalculationFile(m_folder.str(), read).error, CalculationError::Folder);
    EXPECT_EQ(ReadCalculationFile("/dev/zero", read).error, CalculationError::NotRegularFile);
    EXPECT_EQ(ReadCalculationFile("/dev/null", read).error, CalculationError::NotRegularFile);
    {
        fixtures::GuardedFifo fifo(m_folder / "pipe.quorvex");
        EXPECT_EQ(ReadCalculationFile(fifo.str(), read).error, CalculationError::NotRegularFile);
        EXPECT_FALSE(fifo.Fired()) << "the reader waited for a writer";
    }
    EXPECT_EQ(read, Offer());
    EXPECT_EQ(OpenFailureReason({CalculationError::NotRegularFile, 0, "", 0}),
              "Das ist keine gewöhnliche Datei, sondern ein Gerät oder eine Pipe.");
}

TEST_F(CalculationFile, FilesOverTheLimitAreRefusedBySize) {
    // Ten megabytes of a valid start, then padding in a comment line.
    std::string big = std::string(kOfferFile) + ";" + std::string(10 * 1024 * 1024, 'x') + "\n";
    Calculation read;
    EXPECT_EQ(ReadBytes(big, read).error, CalculationError::TooLarge);
    // Exactly at the limit is still read.
    std::string atLimit = std::string(kOfferFile) + ";";
    // The 1 taken off leaves room for the closing line end, so the total comes out at exactly
    // kMaxCalculationBytes. Without that line end the file would count as cut off.
    atLimit += std::string(kMaxCalculationBytes - atLimit.size() - 1, 'x') + "\n";
    ASSERT_EQ(atLimit.size(), kMaxCalculationBytes);
    EXPECT_TRUE(ReadBytes(atLimit, read).ok());
    // The one byte more is an empty line, which is harmless as content, so only the size can be
    // the reason for refusal.
    EXPECT_EQ(ReadBytes(atLimit + "\n", read).error, CalculationError::TooLarge);
}

TEST_F(CalculationFile, AFileWithoutReadPermissionIsRefused) {
    WriteFile(Path(), kOfferFile);
    ASSERT_EQ(chmod(Path().c_str(), 0200), 0);
    // The folder must be open to the ordinary user. Otherwise the refusal would come from the
    // folder and the test would pass without the file's own mode ever being tried.
    ASSERT_EQ(chmod(m_folder.str().c_str(), 0755), 0);
    // Root reads anything: the reader runs as an ordinary user in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. Exit code 2 means the rights could not be dropped, 1 a wrong result and 0 the
        // expected one.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        Calculation read;
        // An EXPECT failing in the child would not be counted in the parent, so the result travels
        // as the exit code. _exit skips the exit handlers and the flushing of output buffers
        // copied by fork.
        _exit(ReadCalculationFile(Path(), read).error == CalculationError::NoPermission ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this has to hold before WEXITSTATUS means
    // anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Renaming a new file onto the link's own path would replace the link and leave the target old.
// The target has a folder to itself, so a temporary file left next to it would be seen.
TEST_F(CalculationFile, SavingThroughALinkReplacesItsTarget) {
    fs::create_directory(m_folder / "echt");
    const std::string target = (m_folder / "echt" / "a.quorvex").string();
    WriteFile(target, "alt\n");
    fs::create_symlink(target, Path("link.quorvex"));
    ASSERT_TRUE(WriteCalculationFile(Path("link.quorvex"), Offer()).ok());
    EXPECT_TRUE(fs::is_symlink(Path("link.quorvex")));
    EXPECT_EQ(ReadFile(target), kOfferFile);
    EXPECT_EQ(FolderEntries(m_folder / "echt"), std::vector<std::string>{"a.quorvex"});
}

TEST_F(CalculationFile, ALinkInACircleIsNamedAsSuch) {
    // The first link points to a name that does not exist yet, which symlink allows; the second
    // closes the circle. Following either one then fails with ELOOP.
    fs::create_symlink(Path("b.quorvex"), Path("a.quorvex"));
    fs::create_symlink(Path("a.quorvex"), Path("b.quorvex"));
    Calculation read;
    const CalculationStatus opened = ReadCalculationFile(Path("a.quorvex"), read);
    EXPECT_EQ(opened.error, CalculationError::ReadFailed);
    EXPECT_EQ(opened.systemError, ELOOP);
    EXPECT_EQ(
        OpenFailureReason(opened),
        "Sie konnte nicht gelesen werden. Der Pfad führt über zu viele symbolische Verknüpfungen, wohl im Kreis.");
}

// The older file is named only where there is one to be kept.
TEST_F(CalculationFile, AFailedSaveSpeaksOfAnOlderFileOnlyWhereThereIsOne) {
    using Fault = platform::AtomicFileWriter::Fault;
    const std::string kept = "\n\nEine ältere Datei dieses Namens ist unverändert.";
    platform::AtomicFileWriter::InjectFaultForTesting(Fault::Rename);
    // Nothing exists under this name, so the message must not claim that an older file was kept.
    // The save to Path() below fails in the same way, but over an existing file.
    const SaveStatus fresh = WriteCalculationFile(Path("neu.quorvex"), Offer());
    EXPECT_FALSE(fresh.ok());
    EXPECT_FALSE(fresh.olderFile);
    EXPECT_EQ(SaveFailureMessage(Path("neu.quorvex"), fresh).find(kept), std::string::npos);
    WriteFile(Path(), "alt\n");
    const SaveStatus older = WriteCalculationFile(Path(), Offer());
    EXPECT_TRUE(older.olderFile);
    EXPECT_NE(SaveFailureMessage(Path(), older).find(kept), std::string::npos);
    // The pipe, the folder and the locked folder must fail for their own reasons and not through
    // the injected fault.
    platform::AtomicFileWriter::InjectFaultForTesting(Fault::None);

    fixtures::GuardedFifo fifo(m_folder / "pipe.quorvex");
    const SaveStatus pipe = WriteCalculationFile(fifo.str(), Offer());
    EXPECT_EQ(SaveFailureMessage(fifo.str(), pipe),
              "Die Datei\n\n'" + fifo.str() +
                  "'\n\nkonnte nicht gespeichert werden. Unter diesem Namen gibt es bereits etwas anderes als eine "
                  "Datei (ein Gerät oder eine Pipe).");
    fs::create_directory(m_folder / "ordner.quorvex");
    EXPECT_EQ(
        SaveFailureMessage(Path("ordner.quorvex"), WriteCalculationFile(Path("ordner.quorvex"), Offer())).find(kept),
        std::string::npos);

    // A folder without write permission; root writes anywhere, so an ordinary user saves in a child.
    fs::create_directory(m_folder / "fest");
    // The outer folder has to be reachable for the ordinary user, so that the missing write
    // permission of the inner one is what stops the save.
    ASSERT_EQ(chmod(m_folder.str().c_str(), 0755), 0);
    ASSERT_EQ(chmod((m_folder / "fest").c_str(), 0555), 0);
    const std::string locked = (m_folder / "fest" / "neu.quorvex").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        const std::string expected = "Die Datei\n\n'" + locked +
                                     "'\n\nkonnte nicht gespeichert werden. Sie haben keine Schreibberechtigung für "
                                     "diesen Ordner.";
        // Compares the whole message, so the sentence about an older file would be noticed here as
        // well. The parent sees nothing but the exit code.
        _exit(SaveFailureMessage(locked, WriteCalculationFile(locked, Offer())) == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Renaming over a file needs write permission for its folder, not for the file, so the read-only
// mode has to be checked separately. This test drops no rights, so the refusal is expected for
// root too, whom the system itself would let write.
TEST_F(CalculationFile, AReadOnlyFileIsNotReplaced) {
    WriteFile(Path(), "alt\n");
    ASSERT_EQ(chmod(Path().c_str(), 0444), 0);
    const SaveStatus status = WriteCalculationFile(Path(), Offer());
    EXPECT_EQ(status.error, SaveError::ReadOnlyFile);
    EXPECT_EQ(ReadFile(Path()), "alt\n");
    EXPECT_EQ(SaveFailureMessage(Path(), status),
              "Die Datei\n\n'" + Path() +
                  "'\n\nkonnte nicht gespeichert werden. Die Datei ist schreibgeschützt.\n\nEine ältere Datei dieses "
                  "Namens ist unverändert.");
}

TEST_F(CalculationFile, NoFolderFifoOrDeviceIsReplaced) {
    fs::create_directory(m_folder / "ordner.quorvex");
    // A folder is reported through systemError as EISDIR, whereas a pipe has an error value of its
    // own, NotRegularFile.
    EXPECT_EQ(WriteCalculationFile(Path("ordner.quorvex"), Offer()).systemError, EISDIR);
    fixtures::GuardedFifo fifo(m_folder / "pipe.quorvex");
    EXPECT_EQ(WriteCalculationFile(fifo.str(), Offer()).error, SaveError::NotRegularFile);
    // A rename would put an ordinary file in the pipe's place, and opening the pipe for writing
    // could block until a reader comes. Both are ruled out here.
    EXPECT_TRUE(fs::is_fifo(fifo.str()));
    EXPECT_FALSE(fifo.Fired());
}

TEST_F(CalculationFile, AFailedWriteLeavesTheOldFile) {
    using Fault = platform::AtomicFileWriter::Fault;
    // One fault for each stage of a save. The old content is put back before every round, and the
    // folder must then hold that one file, so the temporary file has to be cleared away at
    // whichever stage the save stops.
    for (const Fault fault : {Fault::Write, Fault::Sync, Fault::Rename}) {
        WriteFile(Path(), "alt\n");
        platform::AtomicFileWriter::InjectFaultForTesting(fault);
        EXPECT_FALSE(WriteCalculationFile(Path(), Offer()).ok());
        EXPECT_EQ(ReadFile(Path()), "alt\n");
        EXPECT_EQ(FolderEntries(m_folder.path()), std::vector<std::string>{"rechnung.quorvex"});
    }
}

TEST_F(CalculationFile, AFullDiskLeavesTheOldFile) {
    const std::string folder = (m_folder / "disk").string();
    fixtures::TinyDisk disk(folder);
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (the injected faults cover this)";
    const std::string path = folder + "/a.quorvex";
    // Has to be written before the filler, as there is no room for it afterwards.
    WriteFile(path, "alt\n");
    {
        std::ofstream filler(folder + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Writes blocks until the stream reports failure, which is how the disk gets full. The
        // inner scope closes the stream, and the filler stays there to hold the space during the
        // save.
        while (filler.write(block.data(), block.size())) {}
    }
    Calculation big = Offer();
    // 200 KiB, so the save cannot fit into a small remainder the filler may have left.
    big.note = std::string(200 * 1024, 'n');
    const SaveStatus status = WriteCalculationFile(path, big);
    EXPECT_EQ(status.error, SaveError::System);
    EXPECT_EQ(status.systemError, ENOSPC);
    EXPECT_EQ(ReadFile(path), "alt\n");
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"a.quorvex", "filler"}));
    EXPECT_NE(SaveFailureMessage(path, status).find("Auf dem Datenträger ist nicht genug Platz."), std::string::npos);
}

}  // namespace
