#pragma once

#include "high/other.hpp"
