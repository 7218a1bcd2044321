#pragma once

// TypedIniFile: a line-oriented text file of named blocks holding typed key lines, framed by a header line
// and a footer line:
//
//   KELini                                 header line: "KELini" within its first 11 characters
//                                          the writer puts an empty line before every block header
//   [General]                              block header: the name is the text up to the first "]"
//   st GameStateName="Test Mission"        scalar key line: type code, one space, name, "=", value
//   l MissionNumber=42
//   l[3] Ids=1,2,3,                        array line: code[count] name=elements
//   KELend                                 footer line, written last; the reader never looks for it
//
// Lines end with CR (an LF right after it belongs to the ending) and hold at most 254 characters before it;
// the writer ends every line with CR LF. Type codes: f float, l int32, ul uint32, s int16, us uint16,
// c int8, uc uint8, b boolean, st quoted string; array codes f[ l[ ul[ s[ us[ c[ uc[. Type code and key
// name match without regard to letter case; the value is everything after the first "=". Array elements
// are separated by runs of spaces, tabs and commas, hold at most 9 characters each, may continue on the
// following lines, and an element beginning with "/" starts a comment that ends its line.
//
// Reading: Open (a file by name) or OpenChild (a memory-backed window of the parent's next `length`
// bytes) checks the header and indexes the block header lines; SeekBlock selects a block; each reader then
// finds its line as a scan of the selected block from its start does, so keys may be read in any order.
// While no block is selected every reader reports IniKeyNotFound. Lines before the first block header
// belong to no block. The scalar and string readers of a memory-backed window answer from a table of every
// key line, made by the pass that indexes the blocks (typedini/IniKeyLines.h), with the scan's results and
// the position each read leaves; a file read by name, and a window past the table's limit, is scanned.
// The table serves one goal: `mpk verify -j 1` of 10,000 missions within 2 times `cksum` of the same files
// (2.5 times without it, measured with scripts/bench-mpk-verify). The incremental index of a block's key
// lines that once served files read by name went: without it that goal holds (1.78) and the typed ini fuzz
// target still runs some 5,000 inputs a second (scripts/fuzz --rates 10 typedini), far above its 1,000.
//
// Writing: Create, then WriteBlock and the key writers in the order the lines are to appear, then Close,
// which appends the footer once. Writers return the bytes written, 0 when nothing was written: a window or
// a closed file refuses writes, and a line the reader could not read back as one line (longer than 254
// characters before its CR) is refused whole, with IniValueTooLong left in LastFileError.
//
// The class reaches its bytes only through DataFile's operations. Statuses: typedini/IniStatus.h, or a
// status of DataFile's Open or OpenChild passed up.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fileio/DataFile.h"
#include "typedini/IniConverters.h"
#include "typedini/IniFormatters.h"
#include "typedini/IniKeyLines.h"
#include "typedini/IniStatus.h"

namespace typedini {

class TypedIniFile : public fileio::DataFile {
  public:
    // One entry of the block table: the block's name (at most 51 characters; a longer name in the file is
    // cut to 51) and the offset just past its header line.
    struct BlockEntry {
        char name[52];
        uint32_t start;
    };

    TypedIniFile();
    // Performs Close, footer included.
    ~TypedIniFile() override;

    // --- Opening and closing ---

    // DataFile::OpenChild(parent, length, MemoryBackedWindow): the window's bytes are read at once; then the
    // header check and the block index. `childSlots` is ignored. Returns the DataFile status, IniBadHeader,
    // IniOutOfMemory, IniMalformedLine (a block header without "]"), IniTooManyBlocks, IniTooFewBlocks, or 0.
    // After a failure past DataFile's opening the window stays open until Close.
    [[nodiscard]] uint32_t OpenChild(fileio::DataFile* parent, uint32_t length, int32_t childSlots) override;

    // DataFile::Open with the same arguments. In ModeCreate the header line is written; in any other mode
    // the header is checked and the blocks indexed, with the results of OpenChild.
    [[nodiscard]] uint32_t Open(const char* fileName, int32_t mode, int32_t childSlots) override;

    // DataFile::Create, which reaches Open with ModeCreate and 50 child slots. Returns 0 or DataFile's status
    // (for a failed create, the operating system's code).
    [[nodiscard]] uint32_t Create(const char* fileName) override;

    // A file created for writing first gets its footer line at its end (only while it is open, so a second
    // Close writes nothing); then the block table is freed and DataFile::Close follows. The object may be
    // opened again.
    void Close() override;

    // --- Blocks ---

    // Selects the first block whose name equals `blockName` exactly (letter case counts). IniBlockNotFound
    // leaves the previous selection. The selected range runs from just past the block's header line to the
    // next block's start (for the last block, the end of the data).
    uint32_t SeekBlock(const char* blockName);

    int32_t BlockCount() const { return blockCount_; }
    // The name of entry `index` of the block table, or nullptr outside 0..BlockCount()-1.
    const char* BlockName(int32_t index) const;
    // The selected block's range; both 0 while no block is selected.
    uint32_t CurrentBlockStart() const { return currentBlockStart_; }
    uint32_t CurrentBlockLength() const { return currentBlockLength_; }

    // --- Scalar readers ---
    // Each finds the first line of its type code and `keyName` in the selected block and converts its value.
    // IniKeyNotFound stores 0. A line of another type code never matches.

    uint32_t ReadKeyFloat(const char* keyName, float& value);      // f
    uint32_t ReadKeyLong(const char* keyName, int32_t& value);     // l
    uint32_t ReadKeyBool(const char* keyName, int32_t& value);     // b: 1, 0, or the number written
    uint32_t ReadKeyShort(const char* keyName, int16_t& value);    // s
    uint32_t ReadKeyChar(const char* keyName, int8_t& value);      // c
    uint32_t ReadKeyULong(const char* keyName, uint32_t& value);   // ul
    uint32_t ReadKeyUShort(const char* keyName, uint16_t& value);  // us
    uint32_t ReadKeyUChar(const char* keyName, uint8_t& value);    // uc

    // --- String readers (type code st) ---

    // Copies the text between the first double quote after the "=" and the next one into `buffer`, NUL
    // terminated; `capacity` counts the NUL, so capacity - 1 characters fit. IniKeyNotFound leaves the buffer
    // untouched; IniMalformedLine when a quote is missing; IniValueTooLong when the text does not fit. After
    // the latter two the buffer holds no usable value (an empty text, unless the value had no quote at all).
    uint32_t ReadKeyString(const char* keyName, char* buffer, uint32_t capacity);

    // The capacity the text needs (its length plus 1), or IniKeyNotFound or IniMalformedLine.
    uint32_t ReadKeyStringLength(const char* keyName);

    // On by default. Off, every scalar and string read of a window scans the selected block line by line;
    // the results are the same either way, and tests compare the two.
    void UseKeyIndex(bool use) { useKeyIndex_ = use; }

    // --- Array readers ---
    // The value readers find the first line holding both the array code and "] " followed by `keyName`
    // (anywhere, letter case counts: "l[" also finds "ul[" lines, and a name also finds a longer name that
    // begins with it), then store the declared number of elements, reading on into the following lines of
    // the block when the line runs out. Results: 0; IniKeyNotFound; IniCountTooLong (count text of more than
    // 9 characters); IniMalformedLine (no "=", or the name before the code); IniArrayTooLarge (declared count
    // above `capacity`, nothing stored); IniValueTooLong (an element of more than 9 characters);
    // IniArrayTooShort (the block ended first). Elements stored before a failure stay stored; a token that
    // is not a number stores 0.
    //
    // The count queries return the declared count, or IniKeyNotFound, IniCountTooLong or IniMalformedLine;
    // a declared count with the high bit set (a negative count) is IniMalformedLine, since it could not be
    // told from a status.

    uint32_t ReadKeyFloatArray(const char* keyName, float* elements, uint32_t capacity);
    uint32_t ReadKeyLongArray(const char* keyName, int32_t* elements, uint32_t capacity);
    uint32_t ReadKeyULongArray(const char* keyName, uint32_t* elements, uint32_t capacity);
    uint32_t ReadKeyShortArray(const char* keyName, int16_t* elements, uint32_t capacity);
    uint32_t ReadKeyUShortArray(const char* keyName, uint16_t* elements, uint32_t capacity);
    uint32_t ReadKeyCharArray(const char* keyName, int8_t* elements, uint32_t capacity);
    uint32_t ReadKeyUCharArray(const char* keyName, uint8_t* elements, uint32_t capacity);

    uint32_t ReadKeyFloatArrayCount(const char* keyName);
    uint32_t ReadKeyLongArrayCount(const char* keyName);
    uint32_t ReadKeyULongArrayCount(const char* keyName);
    uint32_t ReadKeyShortArrayCount(const char* keyName);
    uint32_t ReadKeyUShortArrayCount(const char* keyName);
    uint32_t ReadKeyCharArrayCount(const char* keyName);
    uint32_t ReadKeyUCharArrayCount(const char* keyName);

    // --- Converters and formatters (typedini/IniConverters.h, typedini/IniFormatters.h) ---

    static float TextToFloat(std::string_view text) { return typedini::TextToFloat(text); }
    static int32_t TextToLong(std::string_view text) { return typedini::TextToLong(text); }
    static int16_t TextToShort(std::string_view text) { return typedini::TextToShort(text); }
    static int8_t TextToChar(std::string_view text) { return typedini::TextToChar(text); }
    static uint32_t TextToULong(std::string_view text) { return typedini::TextToULong(text); }
    static uint16_t TextToUShort(std::string_view text) { return typedini::TextToUShort(text); }
    static uint8_t TextToUChar(std::string_view text) { return typedini::TextToUChar(text); }
    static int32_t TextToBool(std::string_view text) { return typedini::TextToBool(text); }
    static uint32_t NextToken(std::string_view line, std::size_t& cursor, char* token, std::size_t limit) {
        return typedini::NextToken(line, cursor, token, limit);
    }

    static uint32_t FloatToText(char* buffer, float value, uint32_t capacity) {
        return typedini::FloatToText(buffer, value, capacity);
    }
    static uint32_t LongToText(char* buffer, int32_t value, uint32_t capacity) {
        return typedini::LongToText(buffer, value, capacity);
    }
    static uint32_t LongToHexText(char* buffer, int32_t value, uint32_t capacity) {
        return typedini::LongToHexText(buffer, value, capacity);
    }
    static uint32_t ShortToText(char* buffer, int16_t value, uint32_t capacity) {
        return typedini::ShortToText(buffer, value, capacity);
    }
    static uint32_t ShortToHexText(char* buffer, int16_t value, uint32_t capacity) {
        return typedini::ShortToHexText(buffer, value, capacity);
    }
    static uint32_t UCharToText(char* buffer, uint8_t value, uint32_t capacity) {
        return typedini::UCharToText(buffer, value, capacity);
    }
    static uint32_t UCharToHexText(char* buffer, uint8_t value, uint32_t capacity) {
        return typedini::UCharToHexText(buffer, value, capacity);
    }

    // --- Writers ---
    // Each formats one line (typedini/IniLineFormat.h gives the exact forms) and writes it at the position;
    // the result is the bytes written, 0 when nothing was.

    int32_t WriteBlock(const char* blockName);  // an empty line, then "[name]"
    int32_t WriteKeyFloat(const char* keyName, float value);
    int32_t WriteKeyBool(const char* keyName, int32_t flag);  // TRUE for any non-zero flag, else FALSE
    // `width` -1 writes the plain number; 1 or more fills with zeros to that many characters (after any
    // sign); a value with more digits is written in full. The format is built with the width as its field
    // ("%0<width>d"), so 0 writes the plain number and a width below -1 pads with spaces after the number.
    int32_t WriteKeyLong(const char* keyName, int32_t value, int32_t width = -1);
    int32_t WriteKeyShort(const char* keyName, int16_t value);
    int32_t WriteKeyChar(const char* keyName, int8_t value);
    int32_t WriteKeyULong(const char* keyName, uint32_t value);  // the 32 bits as a signed number
    int32_t WriteKeyUShort(const char* keyName, uint16_t value);
    int32_t WriteKeyUChar(const char* keyName, uint8_t value);
    // The text between double quotes, unchanged: a text holding a double quote or a line break does not read
    // back as written.
    int32_t WriteKeyString(const char* keyName, const char* text);

    // Array lines of `count` elements (at least 1: a count below 1 writes nothing and leaves
    // IniArrayTooShort in LastFileError). The whole line is written with one write.
    int32_t WriteKeyUShortArray(const char* keyName, const uint16_t* elements, int32_t count);
    int32_t WriteKeyLongArray(const char* keyName, const int32_t* elements, int32_t count);
    int32_t WriteKeyFloatArray(const char* keyName, const float* elements, int32_t count);
    int32_t WriteKeyUCharArray(const char* keyName, const uint8_t* elements, int32_t count);

  private:
    // The steps after DataFile's opening: the header line of a new file, or the header check and the index.
    uint32_t StartFile();
    uint32_t IndexBlocks();
    // The plain index of a file read through a handle: a counting pass sizes the table, an indexing pass
    // fills it (a read failing in one of them shows as IniTooManyBlocks or IniTooFewBlocks).
    uint32_t IndexBlocksInTwoPasses();
    // The same index of a memory-backed window, read once.
    uint32_t IndexBlocksInOnePass();
    // Reads on from the position to the next block header line; 0 with the line in `line`, or IniEndOfFile.
    uint32_t NextBlockHeader(char* buffer, std::string_view& line);
    void ForgetBlocks();
    // Finds the first scalar line of `typeCode` and `keyName` in the selected block and leaves its value
    // text in value_ (valid until the next read).
    bool FindScalarValue(std::string_view typeCode, const char* keyName);
    // The same from the window's table of key lines; false when the table does not answer.
    bool LookUpKeyLine(std::string_view typeCode, std::string_view keyName, bool& found);
    // The same, found by reading the block's lines from its start.
    bool ScanScalarValue(std::string_view keyText, std::string& value);
    // Leaves the position where a walk that read the line [lineStart, next) last leaves it.
    void PlaceAfterLine(uint32_t lineStart, uint32_t next);
    int32_t WriteFormatted(const std::string& line);
    int32_t WriteArrayLine(int32_t count, const std::string& line);

    int32_t blockCount_ = 0;
    std::unique_ptr<BlockEntry[]> blockTable_;
    uint32_t currentBlockStart_ = 0;
    uint32_t currentBlockLength_ = 0;
    typedini::IniKeyLines keyLines_;
    bool keyLinesReady_ = false;  // keyLines_ holds every line of this memory-backed window
    bool useKeyIndex_ = true;
    // The scalar and string readers' key text and value text, kept so that their storage is reused. value_
    // views valueText_ or the window's own bytes.
    std::string keyText_;
    std::string valueText_;
    std::string_view value_;
};

}  // namespace typedini
