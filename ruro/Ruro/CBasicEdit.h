#pragma once

#include "platform/framework/CEdit.h"

class CBasicEdit : public CEdit {
};
