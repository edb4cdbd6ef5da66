# Thin wrapper: CMake does the work, these targets are the commands people type. Each
# one first installs the Debian packages it needs that are missing (scripts/install-deps).
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
FUZZERS = fuzz_help_file fuzz_item_input fuzz_number fuzz_info fuzz_markdown fuzz_topic_table \
  fuzz_topic_page fuzz_link_search fuzz_input_decoder fuzz_search
# The build's own progress lines only: no "Entering directory" from the nested makes.
MAKEFLAGS += --no-print-directory
DEPS = scripts/install-deps

.PHONY: all build test run calc bench fuzz corpus install clean

all: build

# The programs and the caller example, ready without building the tests.
build:
	@$(DEPS) build
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target qxhelp qxhlp caller

test:
	@$(DEPS) test
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# On a scratch copy of examples/, because the program deletes its hand-off file; $(1) is
# the topic handed over (none: Contents).
define run_examples
	@dir=$$(mktemp -d) && cp -r examples/. "$$dir" && cd "$$dir" && \
	  { [ -z "$(1)" ] || printf '%s\r\n' "$(1)" > QXHELP.TMP; } && $(CURDIR)/build/qxhelp; \
	status=$$?; rm -rf "$$dir"; exit $$status
endef

run: build
	$(call run_examples,)

calc: build
	$(call run_examples,DIGITRON)

# Needs Google Benchmark, less, info and grep. Generates help files of 1, 50 and 500 MB
# with their UTF-8 and Info copies, the files the searches are timed on, and those of the
# burst, long-topic and Index operations, under the temporary directory (about 3.1 GB,
# removed afterwards) and writes bench/RESULTS.md. Never part of the tests.
bench:
	@$(DEPS) bench
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	build-bench/bench/side_by_side --qxhelp build-bench/qxhelp --qxhlp build-bench/qxhlp \
	  --read-scan build-bench/bench/read_scan --microbench build-bench/bench/microbench \
	  --out bench/RESULTS.md

# Each fuzzer for FUZZ_SECONDS on the committed seeds; what it learns stays in build-fuzz,
# so the seeds stay small. Paths are absolute: the fuzzers run their inputs elsewhere.
fuzz:
	@$(DEPS) fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz --target fuzzers -j $(JOBS)
	@for f in $(FUZZERS); do \
	  mkdir -p build-fuzz/corpus/$$f build-fuzz/artifacts && \
	  echo "== $$f for $(FUZZ_SECONDS) s" && \
	  build-fuzz/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	    -artifact_prefix=$(CURDIR)/build-fuzz/artifacts/$$f- \
	    $(CURDIR)/build-fuzz/corpus/$$f $(CURDIR)/fuzz/corpus/$$f || exit 1; \
	done

# Stripped: the debugging information is most of the build's binary.
# The author's tool on this machine's own Info manuals and manual pages (see
# scripts/corpus); what it finds depends on what is installed, so it is no test.
corpus: build
	@$(DEPS) test
	scripts/corpus build

install: build
	cmake --install build --prefix "$(PREFIX)" --strip

clean:
	rm -rf build build-asan build-bench build-fuzz
