// The settings file's name, section, keys and defaults, and how a stored flag is read.
#pragma once
