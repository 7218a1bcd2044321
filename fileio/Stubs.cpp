// Placeholder bodies so that the interfaces build; the real ones replace this file.
#include "fileio/DataFile.h"
#include "fileio/PacketedFile.h"

// Gives the file classes and their free functions fixed results without touching a disk. Opening,
// seeking and packet positioning report a failure status, while transfers report 0 or -1, so a
// caller that checks results stops at its first step. The packet layer forwards its opening and
// closing to the base class, and no body here changes the length, the position or this error code.
uint32_t LastFileError = 0;
bool FileTrafficLogging = false;
DataFile* TrafficLog = nullptr;

DataFile::DataFile() = default;
DataFile::~DataFile() = default;
uint32_t DataFile::OpenChild(DataFile*, uint32_t, int32_t) {
    return NoParent;
}
uint32_t DataFile::Open(const char*, int32_t, int32_t) {
    return FileNotFound;
}
// Goes through Open, so the result is Open's status, here FileNotFound, and no file comes into
// being.
uint32_t DataFile::Create(const char* fileName) {
    return Open(fileName, ModeCreate, 50);
}
void DataFile::Close() {}
uint32_t DataFile::Seek(int32_t, int32_t) {
    return SeekFailed;
}
uint32_t DataFile::GetLength() {
    return length_;
}
// Uses >= so that a position beyond the end counts as the end too; an empty file at position 0 is
// at its end at once (0 >= 0).
bool DataFile::AtEnd() {
    return position_ >= GetLength();
}
int32_t DataFile::Read(void*, int32_t) {
    return 0;
}
int32_t DataFile::ReadAt(int32_t, void*, int32_t) {
    return 0;
}
// A 0 from here looks the same as a zero byte in the data, and LastFileError is not set to tell
// them apart.
uint8_t DataFile::ReadByte() {
    return 0;
}
uint16_t DataFile::ReadWord() {
    return 0;
}
uint32_t DataFile::ReadDword() {
    return 0;
}
int32_t DataFile::ReadString(char*, int32_t) {
    return 0;
}
int32_t DataFile::ReadLine(char*, int32_t) {
    return 0;
}
int32_t DataFile::ReadLineLF(char*, int32_t) {
    return 0;
}
// The result is a byte count: 0 falls short of any positive request but equals a request for 0
// bytes.
int32_t DataFile::Write(const void*, int32_t) {
    return 0;
}
int32_t DataFile::WriteAt(int32_t, const void*, int32_t) {
    return 0;
}
uint32_t DataFile::WriteByte(uint8_t) {
    return FileNotOpen;
}
uint32_t DataFile::WriteWord(uint16_t) {
    return FileNotOpen;
}
uint32_t DataFile::WriteDword(uint32_t) {
    return FileNotOpen;
}
int32_t DataFile::WriteString(const char*) {
    return -1;
}
int32_t DataFile::WriteLine(const char*) {
    return -1;
}
int32_t DataFile::CountLines() {
    return 0;
}
uint32_t DataFile::SeekToEnd() {
    return Seek(0, 2);
}
void DataFile::Skip(int32_t) {}
bool FileExists(const char*) {
    return false;
}
void LogFileTraffic(const char*, uint32_t, const char*) {}

// Takes the running sum so that data can be summed piece by piece: bytes 1, 2, 255 from 0 give
// 258, and passing 258 with byte 4 gives 262, as one pass over all four would. The sum wraps at 32
// bits, and size 0 returns it unchanged without reading data.
uint32_t packetfile::AddBytes(uint32_t sum, const uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        sum += data[i];
    }
    return sum;
}
PacketedFile::PacketedFile() = default;
PacketedFile::~PacketedFile() = default;
uint32_t PacketedFile::OpenChild(DataFile* p, uint32_t l, int32_t c) {
    return DataFile::OpenChild(p, l, c);
}
uint32_t PacketedFile::Open(const char* f, int32_t m, int32_t c) {
    return DataFile::Open(f, m, c);
}
uint32_t PacketedFile::Create(const char* f) {
    return DataFile::Create(f);
}
void PacketedFile::Close() {
    DataFile::Close();
}
uint32_t PacketedFile::SeekPacket(int32_t) {
    return BadPacketFile;
}
// The output argument is not written, so the caller's variable keeps its earlier value beside the
// -1.
int32_t PacketedFile::GetPacketOffset(int32_t, uint32_t*) {
    return -1;
}
int32_t PacketedFile::ReadPacket(int32_t, void*, uint32_t) {
    return 0;
}
uint32_t PacketedFile::NextPacket() {
    return BadPacketFile;
}
uint32_t PacketedFile::PreviousPacket() {
    return BadPacketFile;
}
void PacketedFile::ReserveTable(int32_t, uint32_t) {}
int32_t PacketedFile::WritePacket(int32_t, const void*, int32_t, uint32_t) {
    return 0;
}
uint32_t PacketedFile::OverwritePacket(int32_t, const void*) {
    return ShortWrite;
}
uint32_t PacketedFile::ReplacePacket(int32_t, const void*, int32_t, uint32_t) {
    return BadPacketFile;
}
uint32_t PacketedFile::Checksum() {
    return 0;
}
