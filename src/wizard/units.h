// Identities of the wizard window and its units. Values index the window
// definition's unit table and never change at run time.
#pragma once

#include "runtime/unit.h"

enum class Unit : int {
  Window,      // the window itself
  时钟3,       // install timer
  按钮EX3,     // finish button
  时钟2,       // dots timer
  时钟1,       // start timer
  进度条EX1,   // progress bar
  标签EX4,     // installing caption
  标签EX3,     // user-rules caption
  选择框EX1,   // agreement box
  分组框EX2,   // agreement panel
  选择框EX3,   // Start-menu option
  选择框EX2,   // desktop option
  按钮EX2,     // browse button
  编辑框EX1,   // install-folder edit box
  标签EX2,     // "安装路径" caption
  分组框EX1,   // folder panel
  按钮EX1,     // main button
  标签EX1,     // welcome caption
  窗口EX1,     // window skin
};
