#ifndef PLUMARO_PLUGIN_RECORDS_H
#define PLUMARO_PLUGIN_RECORDS_H
/*
 * The binary interface between the program and its plug-ins. Plug-ins include this header
 * and nothing else of the host. A word is pointer-sized; the records keep their word order.
 */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uintptr_t VemoWord;
typedef unsigned char VemoBoolean; /* any non-zero byte is true */

#define VEMO_PLUGIN_INTERFACE_VERSION 9

/* Every host object starts with this header; the class data follows it. */
typedef struct VemoObjectHeader {
  const void* classReference;
  VemoWord referenceCount;
  VemoWord reserved;
} VemoObjectHeader;

typedef struct VemoobjectStruct {
  VemoObjectHeader header;
} VemoobjectStruct;

/* The host's Graphics object; plug-ins reach its drawing context only through the host. */
typedef struct VemographicsStruct {
  VemoObjectHeader header;
} VemographicsStruct;

#define VEMO_CLASS_DATA(object) ((void*)((unsigned char*)(object) + sizeof(VemoObjectHeader)))

/* One method of a class extension: 4 words. */
typedef struct VemoMethodDefinition {
  const void* function;
  VemoWord reserved1;
  const char* declaration;
  VemoWord reserved2;
} VemoMethodDefinition;

/* A class extension: 25 words. */
typedef struct VemoclassDefinition {
  VemoWord version;
  const char* className;
  VemoWord reserved2to8[7];
  const VemoMethodDefinition* methods;
  VemoWord methodCount;
  VemoWord reserved11to24[14];
} VemoclassDefinition;

/* The host functions a plug-in looks up by name. */
typedef void* (*VemoResolver)(const char* name);
typedef void (*VemoRegisterPluginVersionFunction)(int32_t version);
typedef double (*VemoGetVersionFunction)(void);
typedef int32_t (*VemoRegisterClassExtensionFunction)(const VemoclassDefinition* definition);
typedef void* (*VemoGraphicsContextFunction)(VemographicsStruct* graphics);

/* The one symbol a plug-in exports. */
typedef int32_t (*VemoPluginMainFunction)(VemoResolver resolver);

#ifdef __cplusplus
}
#define VEMO_STATIC_ASSERT static_assert
#else
#define VEMO_STATIC_ASSERT _Static_assert
#endif

VEMO_STATIC_ASSERT(sizeof(VemoObjectHeader) == 24, "class data begins 24 bytes into a host object");
VEMO_STATIC_ASSERT(sizeof(VemoMethodDefinition) == 4 * sizeof(VemoWord), "a method record is 4 words");
VEMO_STATIC_ASSERT(sizeof(VemoclassDefinition) == 25 * sizeof(VemoWord), "a class record is 25 words");
VEMO_STATIC_ASSERT(offsetof(VemoclassDefinition, methods) == 9 * sizeof(VemoWord), "method table is word 9");
VEMO_STATIC_ASSERT(offsetof(VemoclassDefinition, methodCount) == 10 * sizeof(VemoWord), "method count is word 10");

#endif
