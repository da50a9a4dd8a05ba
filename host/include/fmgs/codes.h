// Operation and result codes shared by the host services and every module.
#pragma once
#include <cstdint>

// Init and Exec operation codes.
inline constexpr int32_t INIT_END = 1000;
inline constexpr int32_t INIT_START = 1001;
inline constexpr int32_t EXEC_CYCLE = 1002;
inline constexpr int32_t INIT_SAVE = 1003;
inline constexpr int32_t INIT_RESTORE = 1004;
inline constexpr int32_t INIT_BIND = 1005;
inline constexpr int32_t INIT_DEBUG = 3000;

// Results and events-board codes.
inline constexpr int32_t ERR_MODULE_MISSING = 1000;  // events-board code of a missing module
inline constexpr int32_t ERR_INCOMPATIBLE = 1010;
inline constexpr int32_t ERR_CONFIG_FILE = 2001;
inline constexpr int32_t ERR_EVENTS_BOARD = 2002;
inline constexpr int32_t ERR_DEBUG_OUTPUT = 2003;
inline constexpr int32_t ERR_STATE_FILE = 2004;
inline constexpr int32_t ERR_DLL = 2400;
inline constexpr int32_t ERR_PROC = 2401;

// Fmgs00SaveLoad operations. A module passes its transfer code (1001 to
// restore, 1004 to save), opens with that code minus 1 and closes with it plus 1.
inline constexpr int32_t SL_OPEN_READ = 1000;
inline constexpr int32_t SL_READ = 1001;
inline constexpr int32_t SL_CLOSE_READ = 1002;
inline constexpr int32_t SL_OPEN_WRITE = 1003;
inline constexpr int32_t SL_WRITE = 1004;
inline constexpr int32_t SL_CLOSE_WRITE = 1005;
inline constexpr int32_t SL_REWIND = 1006;
inline constexpr int32_t SL_SIZE = 1007;

// Fmgs00ExeTimer operations and kinds.
inline constexpr int32_t TIMER_CREATE = 1004;
inline constexpr int32_t TIMER_ADVANCE = 1005;
inline constexpr int32_t TIMER_READ = 1006;
inline constexpr int32_t TIMER_FREE = 1007;
inline constexpr int32_t TIMER_DOWN = 1008;
inline constexpr int32_t TIMER_UP = 1009;

// Ports: Fmgs00IniPort and Fmgs00LecEcrPort operations and results.
inline constexpr int32_t PORT_OPEN = 1000;
inline constexpr int32_t PORT_CLOSE = 1001;
inline constexpr int32_t PORT_READ = 1002;
inline constexpr int32_t PORT_WRITE = 1003;
inline constexpr int32_t ERR_PORT_UNDEFINED = 1000;
inline constexpr int32_t ERR_PORT = 1007;
inline constexpr int32_t ERR_PORT_READ = 1008;
inline constexpr int32_t ERR_PORT_WRITE = 1009;
inline constexpr int32_t ERR_PORT_EMPTY = 1011;

// Sound.
inline constexpr int32_t ERR_SOUND_INIT = 1034;
inline constexpr int32_t ERR_SOUND = 1035;
