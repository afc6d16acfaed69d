// Start-up collection: every subsystem's built-in tables, object types,
// statement rows, operator kernels and hooks, registered in one place.
#pragma once
#include <span>

#include "core/registry.h"
#include "lang/statements.h"

namespace tavo {

// The built-in tables of every subsystem, in the order they are registered.
std::span<const builtintables *const> builtinsubsystems();
// The object-type rows and the statement rows of every subsystem.
std::span<const std::span<const objtyperow>> objtypetables();
std::span<const std::span<const stmtrow>> statementtables();
// Empties the registries and fills them from every subsystem's tables;
// installs the operator kernels and the hooks.
void installregistries();

}  // namespace tavo
