#pragma once

// Hands the memory the program has freed back to the system. The allocator keeps freed blocks for
// reuse, so a page or picture let go would otherwise still count against the program.
namespace FreedMemory
{
void returnToSystem();
}
