#pragma once

// DataFile: the file object every reader and writer is built on. It is either a file opened by name through
// the file services (platform/files/FileServices.h), or a window: a read-only view of `length` bytes of an
// open parent DataFile, beginning at the parent's position when the window was opened, with its own
// positions counted from there and its own length as the file length. A window either reads through the
// parent's handle (sharing its file pointer) or, when memory-backed, copies its bytes into a private buffer
// once and serves every later read from there.
//
// Lengths and positions are 32-bit; a file of 4 GiB or more is refused when it is opened (FileTooLarge).
// Nothing here throws, shows a message or stops the program: operations report through their result and
// LastFileError.
//
// Open modes (the `mode` of Open):
//   1 ModeRead    an existing file, read access; the only mode whose files can be parents of windows; the
//                 length is asked once and kept
//   2 ModeCreate  a new file, replacing and emptying any file of that name, read and write access
//   3, 4, 5       an existing file, read and write access (5, ModeUpdate: a PacketedFile also loads its
//                 packet table)
//   other         an existing file with neither read nor write access: it can only be measured
//
// Positions: a file opened by name keeps its position equal to its handle's file pointer, except that ReadAt
// and WriteAt leave the position at their offset while the pointer moves on. The file knows where the
// pointer stands after each of its own moves and transfers, so a Seek to that place asks the services for
// nothing; nothing else may move the pointer of a DataFile's handle. A window reading through the
// handle transfers wherever the last operation on the shared handle left the pointer and adds what it
// transferred to its own position, so a caller moving between a parent and its windows positions (Seek)
// before each transfer. A memory-backed window never touches the handle after it is opened.
//
// Read whole: a file opened by name in ModeRead with a whole-read limit (SetWholeReadLimit) that its
// length does not exceed is read with one read as it is opened. From then on the file and its windows
// answer every read, pointer move and size from those bytes as the handle would have answered it (the
// pointer above is then the one the file keeps for itself), and the file services see nothing more until
// the close: the handle and its shared lock stay open all the while. The results are those of the reads
// through the handle of a file that does not change while it is open.

#include "fileio/FileStatus.h"
#include "platform/files/FileServices.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace fileio {

inline constexpr int32_t ModeRead = 1;
inline constexpr int32_t ModeCreate = 2;
inline constexpr int32_t ModeUpdate = 5;

// OpenChild's `childSlots` for a memory-backed window.
inline constexpr int32_t MemoryBackedWindow = -1;
// The children array every opener of a container in this product asks for (Open's and OpenChild's
// `childSlots`): the editor's Open, mpk and the reopening after ReplacePacket.
inline constexpr int32_t StandardChildSlots = 50;

// Process-wide: the code of the last failed transfer or refused write (an operating-system code from
// platform/files/FileErrors.h or a file layer status). Only ever overwritten, never cleared.
extern uint32_t LastFileError;

class DataFile {
  public:
    DataFile();
    // Performs DataFile::Close (a derived kind closes itself in its own destructor).
    virtual ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Opens this closed object as a window of `length` bytes into `parent`, starting at the parent's current
    // position. `childSlots` is the size of the window's own children array, or MemoryBackedWindow (-1) for a
    // window that copies its bytes at once (if that copy cannot be allocated the window reads through the
    // handle instead; bytes the parent did not have read as zero). The parent must be in mode 1 and stay in
    // existence while the window is open. Returns NoParent, WrongFileMode, NoChildSlot,
    // NoMemoryForChildren or 0. A failure after the mode test can leave the object referring to the parent;
    // Close makes it closed again.
    [[nodiscard]] virtual uint32_t OpenChild(DataFile* parent, uint32_t length, int32_t childSlots);

    // Opens the file `fileName` in `mode` (see the table above) with a children array of `childSlots`
    // entries. Returns 0; NoMemoryForName; FileNotFound (2) when an existing file cannot be opened, for any
    // reason (the name is dropped); the services' code, also in LastFileError, when an opened existing file
    // cannot be measured, FileTooLarge for one of 4 GiB or more (it is closed again and the name dropped);
    // the operating system's code when creating fails (the name stays); or NoMemoryForChildren (the file
    // stays open). Called on a closed object.
    [[nodiscard]] virtual uint32_t Open(const char* fileName, int32_t mode, int32_t childSlots);

    // Open(fileName, ModeCreate, 50) through the virtual Open, so that a derived kind's Open runs.
    [[nodiscard]] virtual uint32_t Create(const char* fileName);

    // Closes the file and every window still registered with it; a window unregisters from its parent.
    // Closing a closed file does nothing further. Mode, position and childSlots stay as they were.
    virtual void Close();

    // Moves the position: origin 0 from the start, 1 from the current position, 2 from the end. A target
    // outside 0..GetLength() gives SeekOutOfRange (a negative offset from the start gives SeekFailed); a
    // pointer move the services refuse gives SeekFailed. On failure the position stays.
    uint32_t Seek(int32_t offset, int32_t origin);

    // The length of the file or window; 0 when closed.
    uint32_t GetLength();
    uint32_t GetPosition() const { return position_; }
    // The name given to Open (a window: its parent's), or nullptr when there is none.
    const char* GetName() const { return name_; }
    int32_t GetMode() const { return mode_; }
    platform::files::FileHandle GetHandle() const { return handle_; }
    // The parent of a window; nullptr for a file opened by name or a closed object.
    DataFile* GetParent() const { return parent_; }
    // The file holds a handle (a window: its parent's).
    bool IsOpen() const { return handle_ != platform::files::InvalidFileHandle; }
    // The position is at or past the length.
    bool AtEnd();
    // A window whose bytes were copied into memory when it was opened: its reads never fail and never
    // touch the handle.
    bool IsMemoryBacked() const { return inMemory_; }
    // A write was made through this file (whatever its outcome) since it was opened or created.
    bool WrittenSinceOpen() const { return writtenSinceOpen_; }

    // The largest file that an Open in ModeRead reads whole (see "Read whole" above); 0, the default, reads
    // none whole. Kept across Close, so it holds for every later Open of this object. A file of length 0 or
    // above the limit, a file whose bytes find no memory, and one whose first read fails or brings fewer
    // bytes than its length are read through the handle instead, from the start (a file whose pointer then
    // cannot be put back at the start does not open: the services' code, the file closed and its name
    // dropped).
    void SetWholeReadLimit(uint32_t limit) { wholeReadLimit_ = limit; }
    // The file's bytes were read whole when it was opened (see SetWholeReadLimit).
    bool IsReadWhole() const { return wholeFile_ != nullptr; }
    // The services' code of the cause when the last Open of an existing file failed with FileNotFound (which
    // Open reports whatever the cause): AccessDenied, NotRegularFile, SharingViolation, ...; 0 before.
    uint32_t OpenFailure() const { return openFailure_; }

    // Block read of up to `count` bytes at the position; returns the bytes read and advances by them. A
    // window never reads past its end, whether its bytes are in memory or read through the handle. On a
    // closed file FileNotOpen is stored in LastFileError and 0 returned; a failed read stores the services'
    // code. A negative count reads nothing.
    int32_t Read(void* buffer, int32_t count);
    // Block read at `offset`. A file read through the handle is left at position `offset`; a memory-backed
    // window keeps its position. An offset the position cannot be moved to reads nothing and returns 0 with
    // the seek's status in LastFileError.
    int32_t ReadAt(int32_t offset, void* buffer, int32_t count);
    // Block read of exactly `count` bytes at the position, for a caller that must not go on with fewer:
    // advances by the bytes read and returns 0 when all came; the failed read's code (also stored in
    // LastFileError); FileNotOpen on a closed file; SeekOutOfRange when the data ends first.
    uint32_t ReadExactly(void* buffer, int32_t count);

    // Little-endian fixed-width reads; the position advances by the width once the read was made, even when
    // fewer bytes came. Bytes that did not come (the end of the file, a failed read) count as zero.
    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadDword();

    // Reads bytes up to and including the first zero byte. Stores at most `capacity` - 1 of them followed by
    // a zero in `buffer` (nothing when `capacity` is below 1); the bytes of a longer string are read and
    // dropped, so the position always ends after its zero byte (or at the end of the data, which reads as
    // zero). Returns the number of bytes stored before the zero.
    int32_t ReadString(char* buffer, int32_t capacity);

    // Reads one text line ended by CR, CR LF being one ending; `buffer` holds `maxLength` + 1 bytes. Stores
    // the line without its ending and a zero and returns its length + 1. A line longer than `maxLength` is
    // cut after `maxLength` bytes and the byte after the cut is consumed as the ending. At the end of the
    // data it stores an empty line, returns 1 and moves the position one further. Returns 0 on a closed file,
    // and the bytes read when the read fails.
    int32_t ReadLine(char* buffer, int32_t maxLength);

    // ReadLine of a memory-backed window without the copy: the same line, result and position, with `line`
    // viewing the window's own bytes (valid until the window is closed or opened again). Returns 0 and
    // reads nothing on any other object.
    int32_t ReadLineInPlace(std::string_view& line, int32_t maxLength);

    // All bytes of a memory-backed window (GetLength() of them), valid until it is closed or opened again;
    // empty on any other object.
    std::string_view MemoryBytes() const {
        return inMemory_ ? std::string_view(reinterpret_cast<const char*>(buffer_.get()), windowLength_)
                         : std::string_view();
    }

    // Reads one text line ended by LF and stores it with its LF and a zero; `buffer` holds `maxLength` + 1
    // bytes. A line with no LF within `maxLength` bytes is stored as far as it goes, and the next read goes
    // on from there; at the end of the data it stores an empty line. Returns the stored length + 1; 0 on a
    // closed file, and the bytes read when the read fails.
    int32_t ReadLineLF(char* buffer, int32_t maxLength);

    // Block write at the position through the handle; returns the bytes written and advances by them. A write
    // on a window is refused with WrongFileMode in LastFileError, on a closed file with FileNotOpen; both
    // return 0. A failed write stores the services' code.
    int32_t Write(const void* buffer, int32_t count);
    // Block write at `offset`; leaves the position at `offset`. An offset the position cannot be moved to
    // writes nothing and returns 0 with the seek's status in LastFileError.
    int32_t WriteAt(int32_t offset, const void* buffer, int32_t count);

    // Little-endian fixed-width writes. Return 0 and advance when all bytes were written; ShortWrite when
    // fewer were (the position advances by those, and a failed write leaves its code in LastFileError). A
    // refused write (a window, a closed file) returns the refusal's code, WrongFileMode or FileNotOpen, which
    // it also stores in LastFileError: 0 would read as success.
    uint32_t WriteByte(uint8_t value);
    uint32_t WriteWord(uint16_t value);
    uint32_t WriteDword(uint32_t value);

    // Writes the characters of `text` without its zero, in one write; returns the length, or -1 when refused
    // or when not every byte was written (the code is in LastFileError).
    int32_t WriteString(const char* text);
    // Writes the characters of `text`, then CR and LF, in one write; returns the length of `text`, or -1 when
    // refused or when not every byte was written.
    int32_t WriteLine(const char* text);

    // The number of LF bytes in the whole file or window; the position is restored afterwards.
    int32_t CountLines();

    // Seek(0, 2).
    uint32_t SeekToEnd();
    // Seek(position + count, 0); a count of 0 does nothing.
    void Skip(int32_t count);

  private:
    bool IsWindow() const { return parent_ != nullptr; }
    // Where position 0 of this file lies in the file behind the handle.
    uint32_t HandleOffset() const;
    // Stores the code and says whether a write may go ahead.
    bool WriteAllowed();
    // Reads at the handle's pointer, a window no further than its own end; a failure stores the services'
    // code in LastFileError and sets *failed.
    int32_t ReadThroughHandle(void* buffer, int32_t count, bool* failed = nullptr);
    int32_t CopyFromBuffer(uint32_t at, void* buffer, int32_t count) const;
    const uint8_t* LineBytes(char* buffer, int32_t maxLength, uint32_t* count, bool* failed);
    bool LineFeedAt(const uint8_t* bytes, uint32_t examined, uint32_t asked, uint32_t index);
    // The start both line reads share: refuses a closed file (FileNotOpen) and takes the bytes to examine
    // (LineBytes) into *bytes and *examined. Returns false when the read is already over; *result then holds
    // what the line read returns (0 refused; the bytes stored when the read through the handle failed).
    bool BeginLineRead(char* buffer, int32_t maxLength, const uint8_t** bytes, uint32_t* examined,
                       int32_t* result);
    // Writes at the handle's pointer: 0, the services' code (also stored in LastFileError) or ShortWrite.
    uint32_t WriteThroughHandle(const void* buffer, uint32_t count, uint32_t* written);
    // Writes all `count` bytes and advances; a short write leaves ShortWrite in LastFileError.
    bool WriteCompletely(const void* buffer, uint32_t count);
    uint32_t ReadFixed(int width);
    uint32_t WriteFixed(uint32_t value, int width);
    bool Register(DataFile* child);
    void Unregister(DataFile* child);
    void CloseChildren();
    // The file opened by name that this file or window reads through.
    DataFile& Root();
    // Keeps the handle's file pointer after a transfer of `count` bytes through it (unknown once a
    // transfer fails) or a move to `pointer`.
    void NoteTransfer(bool succeeded, uint32_t count);
    void NotePointer(uint32_t pointer);
    // On the file opened by name: the services' read at the pointer and pointer moves, or their answers
    // from the bytes read whole. ReadAtPointer notes the transfer.
    bool ReadAtPointer(void* buffer, uint32_t count, uint32_t* got);
    uint32_t MovePointer(int32_t distance, platform::files::MoveMethod method);
    // MovePointer to an absolute place of up to 4 GiB, which one signed 32-bit move from the start cannot
    // always reach.
    uint32_t MovePointerTo(uint32_t target);
    // The open's whole read of a file of `length` bytes (see SetWholeReadLimit): 0, or the services' code
    // of a file that cannot be read from its start afterwards.
    uint32_t ReadWhole(uint32_t length);
    // Before a write on a file read whole: the handle's pointer is put where the file's own stands and the
    // bytes are dropped, so that the write and everything after it go through the handle.
    void LeaveWholeRead();

    std::unique_ptr<char[]> ownedName_;  // the copy made by Open
    const char* name_ = nullptr;         // ownedName_, or a window's parent's name
    int32_t mode_ = 0;
    platform::files::FileHandle handle_ = platform::files::InvalidFileHandle;
    uint32_t length_ = 0;
    uint32_t position_ = 0;
    std::unique_ptr<DataFile*[]> children_;  // registered windows; a free entry is nullptr
    int32_t childSlots_ = 0;
    DataFile* parent_ = nullptr;
    uint32_t windowStart_ = 0;
    uint32_t windowLength_ = 0;
    bool inMemory_ = false;
    std::unique_ptr<uint8_t[]> buffer_;
    // Kept by a file opened by name for itself and its windows: where the handle's file pointer stands, as
    // the last move or transfer through the handle left it. A move to where it already stands then needs no
    // call. Unknown after a failed call, and on a closed file.
    bool pointerKnown_ = false;
    uint32_t pointer_ = 0;
    bool writtenSinceOpen_ = false;
    uint32_t wholeReadLimit_ = 0;
    uint32_t openFailure_ = 0;
    // The bytes of a file read whole (length_ of them); pointer_ then stands in for the handle's pointer.
    std::unique_ptr<uint8_t[]> wholeFile_;
};

// The file system has an entry `fileName` (file or directory), found without regard to letter case.
bool FileExists(const char* fileName);

// Process-wide traffic log switch, off when the process starts. While it is on, every open of an existing
// file by name (succeeded or failed) and every window opened writes one line to TrafficLog.
extern bool FileTrafficLogging;

// The log file "filetraffic.log" in the current directory: nullptr until the first logged event. An event
// finding it closed creates it anew (emptying an earlier log), so a caller that wants a fresh log elsewhere
// closes it. Its lines, each ended by CR LF:
//   "FNF       Length: 0000000000    File: <name>"   an open of an existing file failed
//   "CFHandle  Length: <length>    File: <name>"    an open of an existing file succeeded
//   "CHILD     Length: <length>    File: <name>"    a window of <length> bytes on the parent <name>
// with <length> in ten decimal digits padded with zeros.
extern DataFile* TrafficLog;

// Writes one traffic line for `tag` ("FNF", "CFHandle", "CHILD") when logging is on.
void LogFileTraffic(const char* tag, uint32_t length, const char* fileName);

}  // namespace fileio
