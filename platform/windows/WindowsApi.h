#pragma once

// The one way into the Windows API: every Windows source includes this header, never <windows.h> itself,
// and nothing outside the Windows sources includes it at all.
//
// <windows.h> defines min and max as macros (NOMINMAX keeps them out) and names most calls with a text
// argument as a macro choosing the A or W form (CreateFile -> CreateFileW). Those macros would silently
// rename our own members of the same names (FileServices::CreateFile, the dialog library's MessageBox,
// ...), so they are undone below; a Windows source calls the A form by its full name (CreateFileA).

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>

// The A/W macros whose names are also names of our own.
#undef CopyFile
#undef CreateFile
#undef DeleteFile
#undef GetFileAttributes
#undef MoveFile
#undef ReplaceFile
#undef MessageBox
#undef SetWindowText
#undef GetWindowText
#undef LoadIcon
#undef LoadString
#undef DrawText
#undef GetObject
#undef GetMessage
#undef SendMessage
#undef PostMessage
#undef CreateDialog
#undef CreateWindow

// Old segment qualifiers that <windows.h> still defines as empty macros; they are ordinary words in code.
#undef near
#undef far
