// CFile over real files and CMemFile in memory: opening, reading to the end,
// seeking, and the CFileException the framework throws where it throws.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/CFile.h"
#include "platform/core/CMemFile.h"
#include "tests/support/ImageFixtures.h"

namespace {

// Exercises CFile on real files in a fresh temporary folder per test, and CMemFile on memory
// alone. Two ways of failing are kept apart: Open returns false and fills an optional
// CFileException, while the constructor, Seek, Read and Write throw one. In the round trip each
// expected position follows from the calls before it, so its steps cannot be reordered.
TEST(CFileTest, OpenReportsFailuresWithoutThrowing) {
    fixtures::TempDir dir;
    CFile file;
    CFileException error;
    const std::string missing = (dir / "fehlt.bin").string();
    EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead | CFile::typeBinary, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, missing.c_str());
    EXPECT_FALSE(file.Open(dir.path().string().c_str(), CFile::modeRead, &error)) << "a directory is no file";
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    // The exception object may be left out; the false return and a handle still at hFileNull then
    // carry the failure.
    EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead));
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
}

TEST(CFileTest, ConstructorThrowsOnFailure) {
    fixtures::TempDir dir;
    try {
        CFile file((dir / "fehlt.bin").string().c_str(), CFile::modeRead);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
}

TEST(CFileTest, WriteReadSeekRoundTrip) {
    fixtures::TempDir dir;
    const std::string path = (dir / "daten.bin").string();
    {
        CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        out.Write("abcdefghij", 10);
        EXPECT_EQ(out.GetPosition(), 10u);
        out.Close();
    }
    CFile in;
    ASSERT_TRUE(in.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary));
    EXPECT_EQ(in.GetLength(), 10u);
    char buffer[16] = {};
    EXPECT_EQ(in.Seek(3, CFile::begin), 3u);
    EXPECT_EQ(in.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "defg");
    // Four bytes read from position 3 leave the position at 7, so -2 gives 5. One before the end
    // of ten bytes is 9, which leaves a single byte for the next read.
    EXPECT_EQ(in.Seek(-2, CFile::current), 5u);
    EXPECT_EQ(in.Seek(-1, CFile::end), 9u);
    EXPECT_EQ(in.Read(buffer, 16), 1u) << "fewer bytes only at the end";
    EXPECT_EQ(in.Read(buffer, 16), 0u);
    EXPECT_EQ(in.Seek(100, CFile::begin), 100u) << "past the end is allowed";
    EXPECT_EQ(in.Read(buffer, 16), 0u);
    try {
        in.Seek(-1, CFile::begin);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
    EXPECT_THROW(in.Write("x", 1), CFileException) << "opened for reading only";
    in.Close();
    EXPECT_THROW(in.Read(buffer, 1), CFileException) << "closed";
}

TEST(CFileTest, CreateTruncatesUnlessTold) {
    fixtures::TempDir dir;
    const std::string path = (dir / "daten.bin").string();
    fixtures::WriteFile(path, std::string("0123456789"));
    {
        // modeCreate alone empties an existing file, as the second open shows; modeNoTruncate
        // keeps its ten bytes.
        CFile keep(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(keep.GetLength(), 10u);
    }
    CFile fresh(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(fresh.GetLength(), 0u);
}

TEST(CMemFileTest, GrowsOnWriteAndReadsNothingPastTheEnd) {
    CMemFile file;
    file.Write("abc", 3);
    file.Seek(5, CFile::begin);
    // One byte written at position 5 makes the length 6 and leaves bytes 3 and 4 as the gap.
    file.Write("z", 1);
    ASSERT_EQ(file.GetLength(), 6u);
    EXPECT_EQ(file.Data()[3], 0) << "the gap is zero-filled";
    EXPECT_EQ(file.Data()[5], 'z');
    char buffer[8] = {};
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buffer, 8), 6u);
    EXPECT_EQ(file.Seek(1000, CFile::begin), 1000u);
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    // From position 1000 this lands at -1, before the start.
    EXPECT_THROW(file.Seek(-1001, CFile::current), CFileException);
    // Seeking to the largest int is accepted; one byte more would need a length of 2^31, so the
    // write throws.
    file.Seek(0x7FFFFFFF, CFile::begin);
    EXPECT_THROW(file.Write("x", 1), CFileException) << "memory files stay int-sized";
}

}  // namespace
