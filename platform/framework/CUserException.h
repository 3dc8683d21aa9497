#pragma once
// Stops an operation after the user has been told why (a failed validation).

#include "platform/framework/CException.h"

class CUserException : public CException {
public:
    CUserException() : CException("the operation was stopped") { }
};
