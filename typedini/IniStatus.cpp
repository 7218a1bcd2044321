#include "typedini/IniStatus.h"

namespace typedini {

const char* IniStatusName(uint32_t status) {
    switch (status) {
        case IniBlockNotFound:
            return "IniBlockNotFound";
        case IniValueTooLong:
            return "IniValueTooLong";
        case IniBadHeader:
            return "IniBadHeader";
        case IniOutOfMemory:
            return "IniOutOfMemory";
        case IniEndOfFile:
            return "IniEndOfFile";
        case IniTooManyBlocks:
            return "IniTooManyBlocks";
        case IniTooFewBlocks:
            return "IniTooFewBlocks";
        case IniKeyNotFound:
            return "IniKeyNotFound";
        case IniMalformedLine:
            return "IniMalformedLine";
        case IniArrayTooShort:
            return "IniArrayTooShort";
        case IniEndOfLine:
            return "IniEndOfLine";
        case IniArrayTooLarge:
            return "IniArrayTooLarge";
        case IniCountTooLong:
            return "IniCountTooLong";
        default:
            return nullptr;
    }
}

}  // namespace typedini
