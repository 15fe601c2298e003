#pragma once

#include "low/thing.hpp"
