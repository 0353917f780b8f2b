// The table tests' programs, run one after the other by one main.
#pragma once

int runTableModelTests(int argc, char **argv);
int runTableViewTests(int argc, char **argv);
int runTableFamilyTests(int argc, char **argv);
