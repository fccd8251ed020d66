// The framework's named collection classes. Each is one of the Array, List and Map templates
// with its element types, plus its run-time class.
#pragma once

#include "Array.h"
#include "List.h"
#include "Map.h"
#include "String.h"

// DECLARE_DYNAMIC only declares the run-time class. Each class here also needs its
// IMPLEMENT_DYNAMIC in one source file.
class CByteArray : public CArray<BYTE, BYTE> { DECLARE_DYNAMIC(CByteArray) };
class CWordArray : public CArray<WORD, WORD> { DECLARE_DYNAMIC(CWordArray) };
class CDWordArray : public CArray<DWORD, DWORD> { DECLARE_DYNAMIC(CDWordArray) };
class CUIntArray : public CArray<UINT, UINT> { DECLARE_DYNAMIC(CUIntArray) };
class CPtrArray : public CArray<void*, void*> { DECLARE_DYNAMIC(CPtrArray) };
// The elements are the pointers themselves, so copying an element gives a second pointer to the
// same object.
class CObArray : public CArray<CObject*, CObject*> { DECLARE_DYNAMIC(CObArray) };
// Elements are stored as CString but passed by const reference, so handing one over builds no
// extra string.
class CStringArray : public CArray<CString, const CString&> { DECLARE_DYNAMIC(CStringArray) };

// A constructor is not inherited by default, so the using line lets this class be made with the
// arguments CList takes.
class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
    using CList::CList;
};
class CObList : public CList<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObList)
    using CList::CList;
};
class CStringList : public CList<CString, const CString&> {
    DECLARE_DYNAMIC(CStringList)
    using CList::CList;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
    using CMap::CMap;
};
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
    using CMap::CMap;
};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
    using CMap::CMap;
};
// Keys are stored as CString but passed as LPCSTR, so a lookup with a literal needs no temporary
// CString. Hashing and comparing must go by the characters, since equal texts can lie at different
// addresses.
class CMapStringToPtr : public CMap<CString, LPCSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
    using CMap::CMap;
};
class CMapStringToOb : public CMap<CString, LPCSTR, CObject*, CObject*> {
    DECLARE_DYNAMIC(CMapStringToOb)
    using CMap::CMap;
};
// Values too are passed as LPCSTR and stored as CString.
class CMapStringToString : public CMap<CString, LPCSTR, CString, LPCSTR> {
    DECLARE_DYNAMIC(CMapStringToString)
    using CMap::CMap;
};
