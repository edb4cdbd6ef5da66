# Thin wrapper: CMake does the work, these targets are the commands people type.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all build test run bench fuzz install clean

all: build

build:
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Runs on a scratch copy of examples/, because the program deletes its hand-off file.
run: build
	@dir=$$(mktemp -d) && cp -r examples/. "$$dir" && cd "$$dir" && $(CURDIR)/build/qxhelp; \
	status=$$?; rm -rf "$$dir"; exit $$status

install: build
	cmake --install build --prefix "$(PREFIX)"

clean:
	rm -rf build build-asan build-bench build-fuzz
