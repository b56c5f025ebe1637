// What the platform library exports: everything else in it stays hidden.
#ifndef PLATFORM_API_H
#define PLATFORM_API_H

#define PLATFORM_API __attribute__((visibility("default")))

#endif
