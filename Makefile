# Thin wrapper: CMake does the work, these targets are the commands people type.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
FUZZERS = fuzz_help_file fuzz_item_input fuzz_number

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

# Needs Google Benchmark (libbenchmark-dev), less, and info, which is installed here when
# missing (apt-get, through sudo unless run as root). Generates help files of 1, 50 and
# 500 MB with their Info copies under the temporary directory (about 1.1 GB, removed
# afterwards) and writes bench/RESULTS.md. Never part of the tests.
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

bench:
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	@command -v info >/dev/null || dpkg -s info >/dev/null 2>&1 || \
	  $(SUDO) apt-get install -y info
	build-bench/bench/side_by_side --qxhelp build-bench/qxhelp \
	  --read-scan build-bench/bench/read_scan --microbench build-bench/bench/microbench \
	  --out bench/RESULTS.md

# Each fuzzer for FUZZ_SECONDS on the committed seeds; what it learns stays in build-fuzz,
# so the seeds stay small. Paths are absolute: the fuzzers run their inputs elsewhere.
fuzz:
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz --target fuzzers -j $(JOBS)
	@for f in $(FUZZERS); do \
	  mkdir -p build-fuzz/corpus/$$f build-fuzz/artifacts && \
	  echo "== $$f for $(FUZZ_SECONDS) s" && \
	  build-fuzz/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	    -artifact_prefix=$(CURDIR)/build-fuzz/artifacts/$$f- \
	    $(CURDIR)/build-fuzz/corpus/$$f $(CURDIR)/fuzz/corpus/$$f || exit 1; \
	done

install: build
	cmake --install build --prefix "$(PREFIX)"

clean:
	rm -rf build build-asan build-bench build-fuzz
